#include "fuzz/Mutator.h"

#include <algorithm>
#include <cctype>
#include <iterator>

#include "fuzz/Text.h"
#include "helpers/TextHelpers.h"

namespace fuzz {
namespace {

constexpr std::size_t kLongestLine = 2000;
constexpr const char* kDigits = "0123456789";

// clang-format off
constexpr std::int64_t kEdges[] = {
    0, 0, 0, -1, -1, 1, 2, 3, 4, 5, 10, 16, 17, 87, 88, 89, 99, 100, 127, 255, 1000, 65536, -1000, 1'000'000, 30'000'000,
    1 << 30, -(1 << 30), INT32_MAX, INT32_MAX, INT32_MAX - 1, INT32_MIN, INT32_MIN, INT32_MIN + 1};
constexpr const char* kOddValues[] = {"null", "true", "[]", "{}", "[[1]]", "\"\"", "0.5", "1e39", "-1e308", "4294967296"};
constexpr const char* kOddTexts[] = {
    "", " ", "%s%n%d", "%", "%00", "%FF%C3", "%0A%0A", "\\u0000", "\\n", "\xff\xc3", "\xf0\x9f\x8f\xb0", "../", "'", "-1"};
// clang-format on

struct Number {
  std::size_t start;
  std::size_t length;
  std::string label;  ///< What stands just before it, which mostly is its name.
};

/// Those that are no part of a name.
std::vector<Number> numbersIn(const std::string& line) {
  constexpr std::size_t kLabelLength = 6;
  std::vector<Number> numbers;
  for (std::size_t end = 0, start; (start = line.find_first_of(kDigits, end)) != std::string::npos;) {
    end = std::min(line.find_first_not_of(kDigits, start), line.size());
    if (start > 0 && std::isalpha(static_cast<unsigned char>(line[start - 1]))) continue;
    if (start > 0 && line[start - 1] == '-') --start;
    const std::size_t label = start - std::min(start, kLabelLength);
    numbers.push_back({start, end - start, line.substr(label, start - label)});
  }
  return numbers;
}

/// The line without its numbers, so that a hundred buildings weigh no more than one rare reply.
std::string kindOf(std::string line) {
  std::erase_if(line, [](unsigned char character) { return std::isdigit(character) || character == '-'; });
  return line;
}

}  // namespace

void Mutator::learn(std::string_view seed) {
  for (const std::string& line : split(seed, "\n")) {
    linesByKind_[kindOf(line)].push_back(line);
    for (const Number& number : numbersIn(line)) {
      numbersByLabel_[number.label].push_back(parseInt(line.substr(number.start, number.length)));
    }
  }
}

std::string Mutator::mutate(std::string_view input, std::uint32_t randomSeed) {
  random_.seed(randomSeed);
  Lines lines = split(input, "\n");
  if (lines.empty()) lines.emplace_back();
  for (std::size_t changes = below(4); changes > 0; --changes) changeLines(lines);

  // The longer a line, the more it holds that can be wrong.
  const std::size_t bytesPerChange = std::size_t{20} << below(6);
  for (std::string& line : lines) {
    for (std::size_t at = below(bytesPerChange); at < line.size(); at += bytesPerChange) {
      below(12) == 0 ? changeText(line) : changeNumber(line);
      if (line.size() > kLongestLine) break;
    }
  }
  changeNumber(lines[below(lines.size())]);
  std::erase(lines, "");
  return join(lines, "\n");
}

void Mutator::changeLines(Lines& lines) {
  const auto line = lines.begin() + static_cast<std::ptrdiff_t>(below(lines.size()));
  switch (below(8)) {
    case 0:
      line->clear();
      break;
    case 1:
      lines.insert(line, std::string(anyOf(lines)));
      break;
    case 2:
      std::swap(*line, lines[below(lines.size())]);
      break;
    case 3:
      scramble_(*line);
      break;
    default:
      const auto kind = std::next(linesByKind_.begin(), static_cast<std::ptrdiff_t>(below(linesByKind_.size())));
      lines.insert(line + 1, anyOf(kind->second));
  }
}

void Mutator::changeNumber(std::string& line) {
  const std::vector<Number> numbers = numbersIn(line);
  if (numbers.empty()) return;
  const Number& number = anyOf(numbers);
  const std::string other = anotherNumber(number.label, parseInt(line.substr(number.start, number.length)));
  line.replace(number.start, number.length, other);
}

std::string Mutator::anotherNumber(const std::string& label, std::int64_t value) {
  // An id is a kind times 100 plus a level.
  constexpr int kSteps[] = {1, -1, 2, -2, 10, -10, 100, -100, 10000, -10000};
  if (below(30) == 0) return anyOf(kOddValues);
  const auto seen = numbersByLabel_.find(label);
  switch (below(6)) {
    case 0:
      return std::to_string(value + anyOf(kSteps));
    case 1:
      return std::to_string(below(100));
    case 2:
      return std::to_string(seen != numbersByLabel_.end() ? anyOf(seen->second) : -value);
    default:
      return std::to_string(anyOf(kEdges));
  }
}

void Mutator::changeText(std::string& line) {
  constexpr std::size_t kRepeats[] = {1, 1, 1, 40, 300};
  const std::size_t from = below(line.size() + 1);
  const std::size_t inJson = line.find(":\"", from);
  const std::size_t start = inJson != std::string::npos ? inJson + 1 : line.find('=', from);
  if (start == std::string::npos) return;
  const std::string piece = anyOf(kOddTexts);
  std::string text;
  for (std::size_t left = anyOf(kRepeats); left > 0; --left) text += piece;
  line.replace(start + 1, line.find_first_of("\"&", start + 1) - start - 1, text);
}

}  // namespace fuzz
