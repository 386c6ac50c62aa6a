#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "Utils/ui/CUINode.h"
#include "engine/layout/AnimationManager.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "kesh/shell/StateListener.h"

/// The lucky wheel. The server names the winning slot in advance; the form takes the cost, turns the wheel to that slot
/// and credits the prize, and one request afterwards settles both and fetches the next result.
class SpinUI : public CUINode, public kesh::StateListener, public engine::AnimationDelegate {
 public:
  static SpinUI* create() { return engine::create<SpinUI>(); }
  bool init() override;

  /// Turns the wheel by one frame.
  void update(float seconds) override;
  void onExit() override;
  bool onNotify(int id, const void* data) override;
  void completedAnimationSequenceNamed(std::string_view name) override;
  bool onAssignCCBMemberVariable(engine::Ref* owner, std::string_view name, engine::Node* node) override;
  engine::ControlCallback onResolveCCBCCControlSelector(engine::Ref* owner, std::string_view name) override;

 private:
  static constexpr int kUnset = -1;
  static constexpr float kStartSpeed = 2;
  static constexpr int kDefaultPool = 100000;

  void refresh(const Json::Value& reply);
  void initLights();
  void updateLightAction(float);

  void beginRun();
  void adjustSpeed();
  void runEnd();
  /// Slides the winning piece out of the wheel, and back in.
  void runOut();
  void runIn(bool thenSpin);
  void cmpBonus();
  void playSound() const;

  void menuSpinCallback();
  void menuCloseCallback();

  Animations animations_;
  engine::Node* waiting_ = nullptr;
  engine::Node* wheel_ = nullptr;
  engine::ControlButton* spinBtn_ = nullptr;
  engine::ControlButton* closeBtn_ = nullptr;
  engine::BitmapLabel* poolLabel_ = nullptr;
  engine::BitmapLabel* costLabel_ = nullptr;

  int pool_ = kDefaultPool;
  int cost_ = 0;
  int targetSlot_ = kUnset;
  int currentSlot_ = kUnset;  ///< Where the last spin ended.
  engine::Node* movedPiece_ = nullptr;
  bool pieceOut_ = false;

  bool spinning_ = false;      ///< From a paid press until the wheel stands.
  float speed_ = kStartSpeed;  ///< Degrees a frame.
  float turned_ = 0;           ///< Degrees since the spin began.
  int baseRotation_ = 0;
  int stopAngle_ = kUnset;  ///< What `turned_` will end at, once the wheel has slowed down.
  float sinceTick_ = 0;

  std::vector<engine::Sprite*> lights_;
  std::size_t litLight_ = 0;
};
