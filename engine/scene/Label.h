#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Sprite.h"
#include "engine/text/TextLayout.h"

namespace engine {

class BitmapFont;

/// What both kinds of label offer. Texts are UTF-8 and may hold line feeds; the content size follows at once.
class TextNode {
 public:
  virtual void setString(std::string_view text) = 0;
  virtual const std::string& getString() const = 0;

 protected:
  ~TextNode() = default;
};

/// Text in a bitmap font (a ".fnt" file), anchored at its centre.
class BitmapLabel : public Node, public TextNode {
 public:
  /// With a missing font the label keeps its text and draws nothing.
  static BitmapLabel* create(std::string_view text, const std::string& fontFile, float wrapWidth = 0,
                             TextAlign align = TextAlign::Left);
  explicit BitmapLabel(const std::string& fontFile);

  void setString(std::string_view text) override;
  const std::string& getString() const override { return text_; }
  /// In points; 0 for the size in which the font was made.
  void setFontSize(float size);
  /// A text that would be wider or taller than this is set smaller; 0 leaves that side free.
  void setFitSize(Size size);

  void draw(Batcher& batcher) override;

 private:
  struct Letter {
    Rect box;
    Rect source;
  };

  void arrange();

  const BitmapFont* font_;
  std::string text_;
  std::vector<Letter> letters_;
  float wrapWidth_ = 0;
  float fontSize_ = 0;
  Size fitSize_;
  TextAlign align_ = TextAlign::Left;
};

/// Text drawn from a TrueType font into a texture of its own. An empty label is one line high.
class TrueTypeLabel : public Sprite, public TextNode {
 public:
  /// An empty or unknown font name stands for the default font, "Font/default.ttf".
  static TrueTypeLabel* create(std::string_view text, std::string fontName, float fontSize);
  TrueTypeLabel(std::string fontName, float fontSize);

  void setString(std::string_view text) override;
  const std::string& getString() const override { return text_; }
  void setFontName(std::string name);
  void setFontSize(float size);
  /// Lines break at the width, start at the top and are cut at the height; 0 leaves that side to the text.
  void setDimensions(Size size);
  void setAlignment(TextAlign align);

  /// The size of the default font at which a line is this many pixels high.
  static float fontSizeForLineHeight(float height);

 private:
  void render();

  std::string text_;
  std::string fontName_;
  float fontSize_;
  Size dimensions_;
  TextAlign align_ = TextAlign::Left;
};

}  // namespace engine
