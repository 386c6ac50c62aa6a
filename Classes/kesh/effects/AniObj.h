#pragma once

#include <string>
#include <string_view>

#include "engine/scene/Sprite.h"

namespace kesh {

/// What is logged for a frame that an effect lacks.
inline constexpr std::string_view kNoEffectFrame = "AniObj no frame";

/// A short visual effect: one display node, hidden until it is started. AniObjMgr makes, advances and releases it.
class AniObj : public engine::Ref {
 public:
  /// Shows the effect and sets it going; nothing while it plays. Set its position first.
  virtual void start() = 0;
  virtual void onIdle(float seconds) { elapsed_ += seconds; }
  virtual bool isFinish() const = 0;
  /// Takes the display node off its parent.
  void releaseImp();

  void setParent(engine::Node& parent, int z);
  engine::Node* getParent() const { return parent_; }
  engine::Node& display() const { return *display_; }

  void setPosition(engine::Point position) { display_->setPosition(position); }
  virtual void setScale(float scale) { display_->setScale(scale); }
  virtual void setAnchorPoint(engine::Point anchor) { display_->setAnchorPoint(anchor); }

  bool isLoopEnd() const { return loop && life > 0 && elapsed_ >= life; }

  std::string name;
  bool autoRelease = false;
  bool loop = false;
  float life = -1;  ///< Seconds for which a looping effect lasts; without end unless positive.

 protected:
  explicit AniObj(engine::Node* display);

  /// For the kinds whose display is one.
  engine::Sprite& sprite() const { return static_cast<engine::Sprite&>(*display_); }

  float elapsed_ = 0;  ///< Seconds since it was made.

 private:
  engine::RefPtr<engine::Node> display_;
  engine::Node* parent_ = nullptr;
};

}  // namespace kesh
