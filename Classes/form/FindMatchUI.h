#pragma once

#include "Utils/ui/CUINode.h"
#include "engine/scene/Label.h"
#include "engine/ui/ScrollView.h"
#include "kesh/shell/StateListener.h"

class EnvMapUI;

/// The attack window: the campaign's map, stars and lives, and the search for another player's base. Lives come back
/// only while it is open.
class FindMatchUI : public CUINode, public kesh::StateListener, public engine::ScrollViewDelegate {
 public:
  static FindMatchUI* create() { return engine::create<FindMatchUI>(); }
  bool init() override;

  /// Recounts the campaign's stars and open stages, once its progress has arrived.
  void refresh();
  /// Offers the missing lives for gems.
  void addFullLife();
  /// Raises the panel with what a stage still holds; a negative id lowers it.
  void onSelectStage(int stageId);

  bool ccTouchBegan(engine::Touch*) override { return true; }
  bool onNotify(int id, const void* data) override;
  void scrollViewDidScroll(engine::ScrollView* view) override;
  bool onAssignCCBMemberVariable(engine::Ref* owner, std::string_view name, engine::Node* node) override;
  engine::ControlCallback onResolveCCBCCControlSelector(engine::Ref* owner, std::string_view name) override;

  EnvMapUI* envMap = nullptr;
  engine::ControlButton* btnFindMatch = nullptr;

 private:
  void timeUpdate(float = 0);
  void regenerateLife();
  void showLives();
  float loweredLootY() const;
  void menuAddLifeCallback() { addFullLife(); }
  void menuCloseCallback();
  void menuFindCallback();
  /// League matches have a price, but cannot be played.
  void menuLeagueCallback() {}

  engine::ScrollView* mapView_ = nullptr;
  engine::BitmapLabel* star_ = nullptr;
  engine::BitmapLabel* life_ = nullptr;
  engine::BitmapLabel* lifeTime_ = nullptr;
  engine::BitmapLabel* refreshTime_ = nullptr;
  engine::Node* lifeNode_ = nullptr;
  engine::ControlButton* btnAddLife_ = nullptr;
  engine::Node* lootInfo_ = nullptr;
  engine::BitmapLabel* lootGold_ = nullptr;
  engine::BitmapLabel* lootOil_ = nullptr;
  engine::ControlButton* btnLeagueMatch_ = nullptr;
};
