/*
 * Parses font files into glyph tables and keeps one font per full path for the rest of the
 * process. named() puts an empty font into its map and lets load() fill it in place; a font that
 * fails is taken out again, so a later call tries the file anew. load() reads line by line through
 * FontLine, which only views the line's text and must not outlive it.
 */
#include "engine/text/BitmapFont.h"

#include <charconv>
#include <map>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/io/Files.h"

namespace engine {
namespace {

/// One line of a font file: a word, then `key=value` fields.
class FontLine {
 public:
  explicit FontLine(std::string_view line) : line_(line) {}

  // Compares the whole first word, which keeps "char" and "chars" apart.
  bool is(std::string_view word) const { return line_.substr(0, line_.find(' ')) == word; }

  std::string_view text(const std::string& key) const {
    // The blank and the equals sign stop a key from matching part of another: "x" finds neither
    // "xoffset=" nor the end of "max=". They are also the 2 skipped below.
    const std::size_t at = line_.find(' ' + key + '=');
    if (at == std::string_view::npos) return {};
    const std::string_view rest = line_.substr(at + key.size() + 2);
    // A quoted value may contain blanks; a bare one ends at the first.
    return rest.starts_with('"') ? rest.substr(1, rest.find('"', 1) - 1) : rest.substr(0, rest.find(' '));
  }

  float number(const std::string& key) const { return parsed<float>(key); }
  char32_t character() const { return parsed<std::uint32_t>("id"); }

 private:
  template <class T>
  T parsed(const std::string& key) const {
    const std::string_view digits = text(key);
    T value = 0;
    // On failure from_chars leaves the value alone, so a missing or malformed field reads as 0.
    std::from_chars(digits.data(), digits.data() + digits.size(), value);
    return value;
  }

  std::string_view line_;
};

}  // namespace

const BitmapFont* BitmapFont::named(const std::string& file) {
  // Map entries do not move when others are added, so the pointers handed out stay valid.
  static auto* fonts = new std::map<std::string, BitmapFont>;
  const auto [entry, isNew] = fonts->try_emplace(files().fullPath(file));
  if (!isNew || entry->second.load(file)) return &entry->second;
  fonts->erase(entry);
  logMissing("font", file);
  return nullptr;
}

const BitmapFont::Glyph& BitmapFont::glyph(char32_t character) const {
  // Used when even the question mark is lacking: an empty picture that does not advance the pen.
  static constexpr Glyph kNone;
  auto found = glyphs_.find(character);
  if (found == glyphs_.end()) found = glyphs_.find(U'?');
  return found != glyphs_.end() ? found->second : kNone;
}

bool BitmapFont::load(const std::string& file) {
  const std::string bytes = files().read(file).value_or("");
  // Each line of the file ends with a line break, so a file that does not is cut off.
  if (!bytes.ends_with('\n')) return false;
  std::istringstream lines(bytes);
  // A file cut at a line break is known by fewer glyphs than its `chars` line counts.
  int counted = -1;
  int glyphLines = 0;
  for (std::string text; std::getline(lines, text);) {
    const FontLine line(text);
    if (line.is("info")) {
      size = line.number("size");
    } else if (line.is("common")) {
      lineHeight = line.number("lineHeight");
    } else if (line.is("page")) {
      // The page is looked for beside the font file: "a/b.fnt" gives the prefix "a/". Without a
      // slash, npos + 1 wraps to 0 and the prefix is empty.
      page = textureCache().addImage(file.substr(0, file.rfind('/') + 1).append(line.text("file")));
    } else if (line.is("chars")) {
      counted = static_cast<int>(line.number("count"));
    } else if (line.is("char")) {
      ++glyphLines;
      glyphs_[line.character()] = {{line.number("x"), line.number("y"), line.number("width"), line.number("height")},
                                   {line.number("xoffset"), line.number("yoffset")},
                                   line.number("xadvance")};
    }
  }
  // Lines are counted rather than map entries, so a repeated id does not make a complete file look
  // cut off.
  return page && size > 0 && lineHeight > 0 && counted >= 0 && glyphLines >= counted;
}

}  // namespace engine
