#pragma once

#include <array>
#include <cstdint>

#include "Utils/ui/CUINode.h"
#include "engine/scene/Label.h"
#include "engine/scene/NineSliceSprite.h"
#include "engine/scene/ProgressTimer.h"
#include "form/BattleStars.h"
#include "kesh/shell/StateListener.h"

/// The display over a base under attack: the clock, the loot and the stars (FightUI.cpp), and the troop bar with the
/// hero and its skills (FightUITroops.cpp). A raid begins with scouting; a campaign battle has neither that nor a
/// time limit.
class FightUI : public CUINode, public kesh::StateListener {
 public:
  enum class Phase { Scouting, Battle };

  static FightUI* create() { return engine::create<FightUI>(); }
  bool init() override;

  /// `dropped` says that a drop has begun the battle record already.
  void chgMode(Phase phase, bool dropped);
  /// Draws nothing during the second after the first time that it drew.
  void refreshInfo();
  /// Stops the attack and goes to the result screen at once.
  void end();

  bool onNotify(int id, const void* data) override;
  bool onAssignCCBMemberVariable(engine::Ref* owner, std::string_view name, engine::Node* node) override;
  engine::ControlCallback onResolveCCBCCControlSelector(engine::Ref* owner, std::string_view name) override;

 private:
  static constexpr int kSkillSlots = 3;

  /// The own gold or elixir, with the loot so far.
  struct Purse {
    void show(int own, int looted, int capacity);

    engine::BitmapLabel* amount = nullptr;
    engine::BitmapLabel* maximum = nullptr;
    engine::NineSliceSprite* bar = nullptr;
    engine::Sprite* icon = nullptr;
    engine::RefPtr<engine::Action> pulse;
  };

  struct Cooldown {
    void show() const;

    int ticksLeft = 0;
    int ticks = 0;
    engine::ProgressTimer* overlay = nullptr;  ///< Null for an empty slot.
  };

  /// Makes an icon throb, and returns the action that ends with it.
  static engine::Action* setChgAni(engine::Sprite& icon);

  void hideWhatDoesNotApply();
  void MutUpdate(float seconds);
  void countScoutingDown(float seconds);
  /// The milliseconds that the app spent in the background since the last call, as the game state measured them.
  int takeAbsenceMs();
  void showBattleTime();
  bool isRefreshHeld() const;
  void exit(float = 0);
  void menuEndFightCallback();
  void menuFindCallback();

  void buildTroopBar();
  engine::ControlButton* makeTroopButton(int soldierId, int count);
  /// The bar's card for the troops, or null.
  engine::ControlButton* cardOf(int soldierId) const;
  /// The hero button is disabled when the hero falls, and stays so for the battle.
  bool heroHasFallen() const;
  void addClanButton(engine::Point position, float scale);
  void buildHeroButtons();
  /// Moves the selection mark.
  void select(engine::Node* button);
  void hideSelection() const;
  void showSkillBar(bool shown);
  void onTroopDropped();
  void onHeroRefilled();
  void onHeroDead();
  void useSkill(int slot);
  void onTimer(float);
  void menuSoldierCallback(engine::Ref* sender, engine::ControlEvent);
  void menuClanSoldierCallback(engine::ControlButton* sender);
  void menuHeroCallback(engine::ControlButton* sender);
  void menuSkill1Callback() { useSkill(0); }
  void menuSkill2Callback() { useSkill(1); }
  void menuSkill3Callback() { useSkill(2); }

  Phase phase_ = Phase::Scouting;
  int msLeft_ = 0;            ///< Of the phase.
  int countedResume_ = 0;     ///< The game state's last return that the scouting has counted.
  int64_t refreshStamp_ = 0;  ///< Local milliseconds of the first refresh.
  bool refreshPending_ = false;
  bool skillBarShown_ = false;
  bool heroPlaced_ = false;
  std::array<Cooldown, kSkillSlots> cooldowns_{};
  BattleStars stars_;
  Purse gold_;
  Purse elixir_;

  Animations animations_;
  engine::TrueTypeLabel* rivalName_ = nullptr;
  engine::BitmapLabel* rivalGold_ = nullptr;
  engine::BitmapLabel* rivalElixir_ = nullptr;
  engine::BitmapLabel* winCup_ = nullptr;
  engine::BitmapLabel* loseCup_ = nullptr;
  engine::BitmapLabel* battleTime_ = nullptr;
  engine::BitmapLabel* battleTimeTip_ = nullptr;
  engine::BitmapLabel* dropSoldierTip_ = nullptr;
  engine::BitmapLabel* battleProgress_ = nullptr;
  engine::Node* cupNode_ = nullptr;
  engine::Layer* troopsView_ = nullptr;
  engine::Node* troopContainer_ = nullptr;  ///< Its buttons are tagged with their troop ids.
  /// The card or the clan button that shows the selection mark; the hero button shows none.
  engine::Node* selectedButton_ = nullptr;
  engine::ControlButton* btnEndBattle_ = nullptr;
  engine::ControlButton* btnFindMatch_ = nullptr;
  engine::ControlButton* btnHero_ = nullptr;
  engine::ControlButton* btnClanSoldier_ = nullptr;
  std::array<engine::ControlButton*, kSkillSlots> skillButtons_{};
};
