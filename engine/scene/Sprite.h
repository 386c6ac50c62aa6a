#pragma once

#include "engine/graphics/SpriteFrame.h"
#include "engine/scene/Node.h"

namespace engine {

/// A picture, anchored at its centre. It holds its texture, so it outlasts the release of its sheet.
class Sprite : public Node {
 public:
  static Sprite* create() { return make<Sprite>(); }
  /// A null frame or texture gives a sprite with no picture.
  static Sprite* createWithFrame(SpriteFrame* frame);
  static Sprite* createWithTexture(Texture* texture);
  Sprite();

  /// Also takes the frame's size as content size. Null changes nothing.
  void setFrame(SpriteFrame* frame);
  /// The frame last set; null when the picture did not come from one.
  SpriteFrame* getFrame() const { return frame_; }
  /// Shows the whole texture.
  void setTexture(Texture* texture);
  Texture* getTexture() const { return region_.texture; }
  /// Shows this part of the texture (pixels from its top left) and takes its size as content size.
  void setTextureRect(const Rect& rect);
  const Rect& getTextureRect() const { return region_.rect; }

  /// Mirrors the picture only, not the children.
  void setFlipX(bool flip) { flipX_ = flip; }
  bool isFlipX() const { return flipX_; }

  void draw(Batcher& batcher) override;

 private:
  RefPtr<SpriteFrame> frame_;
  TextureRegion region_;
  bool flipX_ = false;
};

/// A layer of depths of its own for the sprites of one sheet. The batcher joins draws wherever they stand, so the
/// children are free to use any texture or none.
class SpriteBatchNode : public Node {
 public:
  static SpriteBatchNode* create(Texture* texture) { return make<SpriteBatchNode>(texture); }
  explicit SpriteBatchNode(Texture* texture) : texture_(texture) {}

  Texture* getTexture() const { return texture_; }

 private:
  RefPtr<Texture> texture_;
};

}  // namespace engine
