/*
 * Lays out and draws two kinds of text. The bitmap label turns its text into a list of letter
 * boxes in arrange, which its setters call at once, so draw only walks that list. The TrueType
 * label has its text rendered into a texture and leaves the showing to Sprite. Both create
 * functions fill the fields directly and lay out once at the end.
 */
#include "engine/scene/Label.h"

#include "engine/graphics/Batcher.h"
#include "engine/text/BitmapFont.h"
#include "engine/text/TrueType.h"

namespace engine {

BitmapLabel* BitmapLabel::create(std::string_view text, const std::string& fontFile, float wrapWidth, TextAlign align) {
  auto* label = make<BitmapLabel>(fontFile);
  label->text_ = text;
  label->wrapWidth_ = wrapWidth;
  label->align_ = align;
  label->arrange();
  return label;
}

BitmapLabel::BitmapLabel(const std::string& fontFile) : font_(BitmapFont::named(fontFile)) {
  Node::setAnchorPoint({0.5f, 0.5f});
}

void BitmapLabel::setString(std::string_view text) {
  if (text_ == text) return;
  text_ = text;
  arrange();
}

void BitmapLabel::setFontSize(float size) {
  fontSize_ = size;
  arrange();
}

void BitmapLabel::setFitSize(Size size) {
  fitSize_ = size;
  arrange();
}

void BitmapLabel::arrange() {
  constexpr float kShrinkStep = 0.92f;
  constexpr int kMaxShrinkSteps = 12;
  // Without a font the letters stay empty and the content size stays as it was.
  if (!font_) return;

  // Measured in the font's own pixels; `scale` turns those into points.
  float scale = fontSize_ > 0 ? fontSize_ / font_->size : 1;
  std::vector<TextLine> lines;
  Size block;
  // Each further pass shrinks the letters by 8 percent until the broken text fits the height; the
  // twelfth stands at about 0.4 of the first scale. Without a wrap width or a fit height, one pass
  // is enough.
  for (int step = 0; step < kMaxShrinkSteps; ++step) {
    if (step > 0) scale *= kShrinkStep;  // Smaller letters break into fewer lines, so the text is set anew.
    // At scale 0.5, a wrap width of 100 points is 200 font pixels.
    lines = breakLines(text_, wrapWidth_ / scale, [&](char32_t character) { return font_->glyph(character).advance; });
    block = {widthOf(lines), font_->lineHeight * static_cast<float>(lines.size())};
    if (wrapWidth_ <= 0 || fitSize_.height <= 0 || block.height * scale <= fitSize_.height) break;
  }
  // What the passes left too large is scaled down here without breaking the lines again.
  if (fitSize_.width > 0 && block.width * scale > fitSize_.width) scale = fitSize_.width / block.width;
  if (fitSize_.height > 0 && block.height * scale > fitSize_.height) scale = fitSize_.height / block.height;

  letters_.clear();
  float top = block.height;
  for (const TextLine& line : lines) {
    float pen = line.indent(block.width, align_);
    for (const char32_t character : line.characters) {
      const BitmapFont::Glyph& glyph = font_->glyph(character);
      // Heights grow upwards, while glyph offsets run down from the top of the line: top 40,
      // offset 5 and glyph height 20 put the lower corner at 15.
      const Point corner(pen + glyph.offset.x, top - glyph.offset.y - glyph.source.size.height);
      if (!glyph.source.isEmpty()) letters_.push_back({{corner * scale, glyph.source.size * scale}, glyph.source});
      pen += glyph.advance;
    }
    top -= font_->lineHeight;
  }
  setContentSize(block * scale);
}

void BitmapLabel::draw(Batcher& batcher) {
  for (const Letter& letter : letters_) {
    batcher.drawRect(*font_->page, letter.box, letter.source, {getColor(), getOpacity()});
  }
}

TrueTypeLabel* TrueTypeLabel::create(std::string_view text, std::string fontName, float fontSize) {
  auto* label = make<TrueTypeLabel>(std::move(fontName), fontSize);
  label->text_ = text;
  label->render();
  return label;
}

TrueTypeLabel::TrueTypeLabel(std::string fontName, float fontSize)
    : fontName_(std::move(fontName)), fontSize_(fontSize) {}

void TrueTypeLabel::setString(std::string_view text) {
  text_ = text;
  render();
}

void TrueTypeLabel::setFontName(std::string name) {
  fontName_ = std::move(name);
  render();
}

void TrueTypeLabel::setFontSize(float size) {
  fontSize_ = size;
  render();
}

void TrueTypeLabel::setDimensions(Size size) {
  dimensions_ = size;
  render();
}

void TrueTypeLabel::setAlignment(TextAlign align) {
  align_ = align;
  render();
}

// Rounds down: at a spacing of 1.25, a height of 32 gives 25.6 and so 25.
float TrueTypeLabel::fontSizeForLineHeight(float height) { return std::floor(height / defaultLineSpacing()); }

void TrueTypeLabel::render() {
  Texture* texture = getTexture() ? getTexture() : Texture::create();
  const TrueTypeText text{text_, fontName_, fontSize_, dimensions_, align_};
  // The lambda captures `text` by value, so it does not depend on this call's local variable.
  if (texture->setSource([text](bool sizeOnly) { return renderText(text, sizeOnly); })) setTexture(texture);
}

}  // namespace engine
