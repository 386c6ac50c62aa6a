#pragma once

#include "Utils/ui/CUINode.h"
#include "engine/scene/Label.h"
#include "kesh/state/Enums.h"

/// The result of a battle, after fighting it or after watching its replay. Leaving a battle's screen, by either
/// button, is what reports the battle to the server.
class ScoreUI : public CUINode {
 public:
  /// `mode` is GAMEMODE_REALATTACK or GAMEMODE_REPLAY.
  static ScoreUI* create(kesh::GameMode mode) { return engine::create<ScoreUI>(mode); }
  using CUINode::init;
  bool init(kesh::GameMode mode);

  bool onAssignCCBMemberVariable(engine::Ref* owner, std::string_view name, engine::Node* node) override;
  engine::ControlCallback onResolveCCBCCControlSelector(engine::Ref* owner, std::string_view name) override;

 private:
  void showVerdict();
  void showHero();
  void showPlayers();
  void showTroopsUsed();
  void showStars();
  void menuReplayCallback();
  void menuBackCallback();

  bool afterReplay_ = false;

  engine::Sprite* battleStars_ = nullptr;
  engine::BitmapLabel* battleProgress_ = nullptr;
  engine::BitmapLabel* gainGold_ = nullptr;
  engine::BitmapLabel* gainElixir_ = nullptr;
  engine::BitmapLabel* gainCup_ = nullptr;
  engine::Sprite* cupIcon_ = nullptr;
  engine::Layer* troopsView_ = nullptr;

  // Only after a battle.
  engine::BitmapLabel* battleResult_ = nullptr;
  engine::Node* heroNode_ = nullptr;
  engine::Sprite* heroIcon_ = nullptr;
  engine::BitmapLabel* heroExp_ = nullptr;

  // Only after a replay.
  engine::TrueTypeLabel* playerName_ = nullptr;
  engine::TrueTypeLabel* rivalName_ = nullptr;
  engine::BitmapLabel* rivalGold_ = nullptr;
  engine::BitmapLabel* rivalElixir_ = nullptr;
};
