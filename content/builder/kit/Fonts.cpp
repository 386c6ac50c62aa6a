/*
 * Draws the bitmap font pages and the gradient lettering of pictures from the same glyph outlines.
 * Both trace one character at a time as the canvas's current path, then fill it, and move on by
 * the advance that the tracing returns. The font step crops each glyph, places it on a page in
 * rows and writes a matching ".fnt" line, then copies two TrueType files beside the pages.
 */
#include <cairo-ft.h>

#include <cmath>
#include <sstream>

#include "builder/core/Step.h"
#include "builder/kit/FontPages.h"
#include "builder/kit/Kit.h"

namespace content::kit {
namespace {

constexpr int kPageWidth = 1024;
constexpr int kGlyphGap = 2;

/// Latin with its accents, and the punctuation that the game's texts use.
constexpr std::pair<char32_t, char32_t> kCharacters[] = {
    {U' ', U'~'},           {U'\u00A1', U'\u017F'}, {U'\u2013', U'\u2014'},
    {U'\u2018', U'\u2019'}, {U'\u201C', U'\u201D'}, {U'\u2022', U'\u2022'},
    {U'\u2026', U'\u2026'}, {U'\u20AC', U'\u20AC'}, {U'\uFF0C', U'\uFF0C'}};

/// A font file, open for as long as the program runs.
class Face {
 public:
  explicit Face(const char* file) {
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0 || FT_New_Face(library, file, 0, &face_) != 0) {
      throw std::runtime_error(std::string("cannot read the font ") + file);
    }
    cairoFace_ = cairo_ft_font_face_create_for_ft_face(face_, FT_LOAD_NO_HINTING);
  }

  /// 0 when the face lacks the character.
  unsigned glyphOf(char32_t character) const { return FT_Get_Char_Index(face_, character); }

  void select(cairo_t* cairo, double size) const {
    cairo_set_font_face(cairo, cairoFace_);
    cairo_set_font_size(cairo, size);
  }

 private:
  FT_Face face_ = nullptr;
  cairo_font_face_t* cairoFace_ = nullptr;
};

const Face& faceFor(Weight weight, char32_t character) {
  // All three fonts open at the first glyph, whichever weight it has, so a missing file throws
  // then and not at program start.
  static const Face headline(TOVRA_HEADLINE_FONT);
  static const Face heavy(TOVRA_HEAVY_FONT);
  static const Face reading(TOVRA_READING_FONT);
  if (weight == Weight::Plain) return reading;
  // The choice is made for each character, so one bold text may mix both faces. If the heavy face
  // lacks it too, index 0 draws that font's sign for a missing glyph.
  return headline.glyphOf(character) != 0 ? headline : heavy;
}

/// Makes a glyph the canvas's current shape, and returns its advance.
double traceGlyph(Canvas& canvas, Weight weight, double size, char32_t character, Point origin) {
  // The full-width comma borrows the shape and advance of the plain one, while `writePage` still
  // lists it under its own code, 65292.
  if (character == U'\uFF0C') character = U',';
  const Face& face = faceFor(weight, character);
  face.select(canvas.cairo(), size);
  const cairo_glyph_t glyph{face.glyphOf(character), origin.x, origin.y};
  cairo_text_extents_t extents;
  cairo_glyph_extents(canvas.cairo(), &glyph, 1, &extents);
  // Cairo adds glyphs to the current path, so without this the previous character would be painted
  // again.
  cairo_new_path(canvas.cairo());
  cairo_glyph_path(canvas.cairo(), &glyph, 1);
  return extents.x_advance;
}

struct Glyph {
  Image image;
  int offsetX;
  int offsetY;
  int advance;
};

int lineHeightOf(const FontPage& page) { return static_cast<int>(std::lround(page.size * 1.22)); }

Glyph drawGlyph(const FontPage& page, char32_t character) {
  // The margin leaves room for ink left of the pen or above the line. At size 48 it is 24, the
  // outline is 3.36, the baseline lies at 24 + 45 = 69 and the canvas is 144 a side.
  const int margin = page.size / 2;
  const double outline = page.weight == Weight::Bold ? page.size * 0.07 : 0;
  const Point origin{1.0 * margin, margin + std::round(page.size * 0.94)};
  Canvas canvas(page.size * 3, page.size * 3);
  if (outline > 0) {
    // The ink goes down twice, first lowered by the outline's width and then in place, which
    // thickens the lower edge. A stroke is centred on its path, so twice the outline's width
    // reaches one outline outwards.
    for (const double drop : {outline, 0.0}) {
      traceGlyph(canvas, page.weight, page.size, character, origin + Point{0, drop});
      canvas.fill(kInk).stroke(kInk, 2 * outline);
    }
  }
  // The white fill comes last, to cover the inner half of the stroke.
  const double advance = traceGlyph(canvas, page.weight, page.size, character, origin);
  canvas.fill(kWhite);
  const Box box = canvas.image().visibleBox();
  // Offsets count from the pen and the top of the line, without the margin: a box that starts at
  // 22 with a margin of 24 gives -2.
  return {canvas.image().cropped(box), box.x - margin, box.y - margin,
          static_cast<int>(std::lround(advance + outline / 2))};
}

void writePage(const FontPage& page, const std::filesystem::path& folder) {
  const std::string name(page.name);
  std::ostringstream list;
  list << "info size=" << page.size << "\ncommon lineHeight=" << lineHeightOf(page) << "\npage file=\"" << name
       << ".png\"\n";

  std::size_t count = 0;
  // Both ends of a range belong to it, hence the 1: space to tilde makes 95. The format wants the
  // count before the characters.
  for (const auto& [first, last] : kCharacters) count += last - first + 1;
  list << "chars count=" << count << '\n';

  Canvas canvas(kPageWidth, kPageWidth);
  Box row{kGlyphGap, kGlyphGap, 0, 0};
  for (const auto& [first, last] : kCharacters) {
    for (char32_t character = first; character <= last; ++character) {
      const auto [image, offsetX, offsetY, advance] = drawGlyph(page, character);
      // `row` holds the place of the next glyph and the tallest height so far in its row; its
      // width is not used. A full row moves down by that height and the gap.
      if (row.x + image.width + kGlyphGap > kPageWidth) row = {kGlyphGap, row.y + row.height + kGlyphGap, 0, 0};
      canvas.draw(image, {1.0 * row.x, 1.0 * row.y});
      list << "char id=" << uint32_t{character} << " x=" << row.x << " y=" << row.y << " width=" << image.width
           << " height=" << image.height << " xoffset=" << offsetX << " yoffset=" << offsetY << " xadvance=" << advance
           << '\n';
      row.x += image.width + kGlyphGap;
      row.height = std::max(row.height, image.height);
    }
  }
  const int height = row.y + row.height + kGlyphGap;
  // Glyphs past the bottom are missing from the canvas, so this must throw before either file is
  // written.
  if (height > canvas.height()) throw std::runtime_error("the glyphs of " + name + " do not fit their page");
  writeFile(folder / (name + ".png"), canvas.image().cropped({0, 0, kPageWidth, height}).toPng());
  writeFile(folder / (name + ".fnt"), list.str());
}

void writeFonts(const Job& job) {
  for (const FontPage& page : kFontPages) writePage(page, job.out / "Font");
  // The bold file is the heavy face, the one that bitmap glyphs fall back to, and not the headline
  // face.
  writeFile(job.out / trueTypeFile(Weight::Bold), readFile(TOVRA_HEAVY_FONT));
  writeFile(job.out / trueTypeFile(Weight::Plain), readFile(TOVRA_READING_FONT));
}

const Step kFontsStep("fonts", "Draws the bitmap fonts and copies the TrueType ones", writeFonts);

}  // namespace

Image lettering(std::string_view ascii, double size, Color top, Color bottom) {
  // One size of width for each character, plus half a size at either end. Three letters at size 40
  // get 160 by 80, with the pen starting at (20, 52).
  Canvas canvas(static_cast<int>(size * (ascii.size() + 1)), static_cast<int>(size * 2));
  Point pen{size / 2, size * 1.3};
  for (const char character : ascii) {
    pen.x += traceGlyph(canvas, Weight::Bold, size, character, pen) + size * 0.03;
    // The gradient hangs on the baseline and not on the letter's own height, so the colours line
    // up across the word.
    canvas.fill(Brush::vertical(pen.y - size * 0.7, pen.y, top, bottom));
  }
  // Outlining the finished word adds pixels around it, so the crop has to come afterwards.
  const Image letters = outlined(canvas.image(), size * 0.07);
  return letters.cropped(letters.visibleBox());
}

}  // namespace content::kit
