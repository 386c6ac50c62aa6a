/*
 * Reads indented text into a tree of lines and, as a separate stage, fills in the braces in their
 * values. Reading goes from tokens to a line to its place in the tree, and leaves braces as
 * written, because their variables are known only when a line is expanded. For braces that hold no
 * plain variable name, a small recursive calculator works out the number.
 */
#include "builder/layouts/LayoutSource.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <numbers>
#include <sstream>

#include "builder/tables/TextSource.h"

namespace content {
namespace {

constexpr std::size_t kIndent = 2;

/// Splits at blanks outside quotes and braces, up to a "#" that starts a word.
std::vector<std::string> tokenise(std::string_view text, const Location& where) {
  // The last token is always the one being built, and it is empty between words; the one left
  // empty at the end is dropped.
  std::vector<std::string> tokens(1);
  bool quoted = false;
  bool braced = false;
  // Quotes are removed but braces stay for substitute. A "#" within a word is kept, so
  // "color=#ff0000" survives while " # note" is cut off.
  for (const char character : text) {
    if (character == '"') {
      quoted = !quoted;
    } else if (quoted || braced || (character != ' ' && (character != '#' || !tokens.back().empty()))) {
      braced = character == '{' || (braced && character != '}');
      tokens.back() += character;
    } else if (character == '#') {
      break;
    } else if (!tokens.back().empty()) {
      tokens.emplace_back();
    }
  }
  if (quoted || braced) throw SourceError(where, "a quote or brace is not closed");
  if (tokens.back().empty()) tokens.pop_back();
  return tokens;
}

// Needs at least one token. "label.big.red" gives the kind "label" and the styles "big" and "red".
Line parseLine(const std::vector<std::string>& tokens, const Location& where) {
  Line line;
  line.where = where;
  line.styles = split(tokens.front(), '.');
  line.kind = line.styles.front();
  line.styles.erase(line.styles.begin());
  for (auto token = tokens.begin() + 1; token != tokens.end(); ++token) {
    // Only the first equals sign divides, so a value may contain more of them. Order and
    // duplicates are kept.
    if (const std::size_t equals = token->find('='); equals != std::string::npos) {
      line.attributes.emplace_back(token->substr(0, equals), token->substr(equals + 1));
    } else {
      line.words.push_back(*token);
    }
  }
  return line;
}

// `rest_` is the text not yet read, and each method cuts what it used off its front. A sum is made
// of products and a product of factors, so in "2+3*4" the sum adds 2 and the finished 12. The
// text, variables and location are only referred to and must outlive the object.
class Arithmetic {
 public:
  Arithmetic(std::string_view text, const Variables& variables, const Location& where)
      : rest_(text), variables_(variables), where_(where) {}

  double evaluate() {
    const double value = sum();
    if (!trim(rest_).empty()) throw SourceError(where_, "cannot calculate \"" + std::string(rest_) + "\"");
    // Floating-point division by zero gives infinity or NaN instead of an exception, and so does
    // "%" by zero, hence this test of the result.
    if (!std::isfinite(value)) throw SourceError(where_, "division by zero");
    return value;
  }

 private:
  bool take(char symbol) {
    rest_ = trim(rest_);
    if (!rest_.starts_with(symbol)) return false;
    rest_.remove_prefix(1);
    return true;
  }

  double sum() {
    // Looping, rather than recursing on the right side, makes "10-3-2" come to 5 and not 9.
    for (double value = product();;) {
      if (take('+')) {
        value += product();
      } else if (take('-')) {
        value -= product();
      } else {
        return value;
      }
    }
  }

  double product() {
    for (double value = factor();;) {
      if (take('*')) {
        value *= factor();
      } else if (take('/')) {
        value /= factor();
      } else if (take('%')) {
        value = std::fmod(value, factor());
      } else {
        return value;
      }
    }
  }

  double factor() {
    constexpr double kDegree = std::numbers::pi / 180;
    if (take('-')) return -factor();
    if (take('(')) {
      const double value = sum();
      if (!take(')')) throw SourceError(where_, "a bracket is not closed");
      return value;
    }
    // The attempts to take a sign and a bracket have already skipped the blanks, which takeWord
    // does not do itself.
    const std::string_view word = takeWord();
    // A function applies to the next factor alone: "sin 30 * 2" is 1, and "sin(30 * 2)" needs its
    // brackets.
    if (word == "sin") return std::sin(factor() * kDegree);
    if (word == "cos") return std::cos(factor() * kDegree);
    if (word == "floor") return std::floor(factor());
    const auto variable = variables_.find(word);
    // A variable has to hold a finished number, since its text is not calculated again. An absent
    // operand, as in "1+", arrives here as an empty word and throws.
    return toNumber(variable != variables_.end() ? variable->second : word);
  }

  std::string_view takeWord() {
    std::size_t length = 0;
    while (length < rest_.size() && (std::isalnum(static_cast<unsigned char>(rest_[length])) || rest_[length] == '.')) {
      ++length;
    }
    const std::string_view word = rest_.substr(0, length);
    rest_.remove_prefix(length);
    return word;
  }

  double toNumber(std::string_view text) const {
    double value = 0;
    const auto [stop, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The number must fill the whole text, so "10px" is refused and not read as 10.
    if (error != std::errc() || stop != text.data() + text.size()) {
      throw SourceError(where_, "\"" + std::string(text) + "\" is neither a number nor a known name");
    }
    return value;
  }

  std::string_view rest_;
  const Variables& variables_;
  const Location& where_;
};

}  // namespace

std::vector<Line> readLines(const std::filesystem::path& file) {
  std::vector<Line> top;
  Location where{file.string()};
  for (const std::string& text : split(readFile(file), '\n')) {
    ++where.line;
    const std::vector<std::string> tokens = tokenise(trim(text), where);
    if (tokens.empty()) continue;

    std::vector<Line>* siblings = &top;
    // Each two blanks lead from the newest line of a level to its children, so four blanks reach
    // the children of the last child. Three blanks leave one over and throw, as does a line
    // indented below nothing. The walk restarts at the top for every line, because adding to a
    // vector may move its lines.
    for (std::size_t blanks = text.find_first_not_of(' '); blanks > 0; blanks -= kIndent) {
      if (blanks < kIndent || siblings->empty()) throw SourceError(where, "indent by two blanks a level");
      siblings = &siblings->back().children;
    }
    siblings->push_back(parseLine(tokens, where));
  }
  return top;
}

std::string substitute(std::string_view text, const Variables& variables, const Location& where) {
  std::ostringstream result;
  for (std::size_t open; (open = text.find('{')) != std::string_view::npos;) {
    const std::size_t close = text.find('}', open);
    const std::string_view inner = text.substr(open + 1, close - open - 1);
    std::string_view before = text.substr(0, open);
    // A variable goes in as text and need not be a number. What it inserts is not searched for
    // further braces.
    if (const auto variable = variables.find(inner); variable != variables.end()) {
      result << before << variable->second;
    } else {
      // Adding zero turns a negative zero into a plain one.
      const double value = std::round(Arithmetic(inner, variables, where).evaluate() * 1000) / 1000 + 0.0;
      // With a result of -8, "50%+{d}" becomes "50%-8" instead of "50%+-8", which is not a valid
      // length.
      if (value < 0 && before.ends_with('+')) before.remove_suffix(1);
      result << before << value;
    }
    text.remove_prefix(close + 1);
  }
  result << text;
  return result.str();
}

}  // namespace content
