#pragma once

#include "Utils/ui/CUINode.h"
#include "engine/scene/Label.h"
#include "form/BattleStars.h"
#include "kesh/shell/StateListener.h"

/// The display over a battle that is played again. The scene does the playing, and tells it how time passes.
class ReplayUI : public CUINode, public kesh::StateListener {
 public:
  static ReplayUI* create() { return engine::create<ReplayUI>(); }
  bool init() override;

  /// The length of the battle.
  void setBattleTime(int ms);
  /// Takes the time of one frame; the label follows about once a second.
  void updateBattleTime(int ms);
  void refreshInfo();

  bool onNotify(int id, const void* data) override;
  bool onAssignCCBMemberVariable(engine::Ref* owner, std::string_view name, engine::Node* node) override;
  engine::ControlCallback onResolveCCBCCControlSelector(engine::Ref* owner, std::string_view name) override;

 private:
  void menuSpeedCallback();
  void menuBackCallback();

  int msLeft_ = 0;
  int msGathered_ = 0;  ///< Since the label was written.
  BattleStars stars_;

  engine::TrueTypeLabel* rivalName_ = nullptr;
  engine::BitmapLabel* rivalGold_ = nullptr;
  engine::BitmapLabel* rivalElixir_ = nullptr;
  engine::TrueTypeLabel* playerName_ = nullptr;
  engine::BitmapLabel* gainGold_ = nullptr;
  engine::BitmapLabel* gainElixir_ = nullptr;
  engine::BitmapLabel* battleProgress_ = nullptr;
  engine::BitmapLabel* battleTime_ = nullptr;
  engine::ControlButton* btnReplaySpeed_ = nullptr;
};
