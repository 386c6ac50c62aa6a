#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <string>

#include "engine/actions/Action.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "kesh/battle/PersonTypes.h"
#include "kesh/data/SoldierInfo.h"
#include "kesh/effects/CProgress.h"
#include "kesh/world/BaseObj.h"

namespace kesh {

class Building;
class LogicInfo;
class PlayerScene;
struct UserBuildingInfo;

/// A unit: every figure that walks the grid, be it a troop, a hero, a tower's archer or a villager.
///
/// The scene owns it. A unit that has died or left is only *released*: it stays in its side list, so that whoever
/// aims at it can still ask, until the scene is cleared.
class Person final : public BaseObj {
 public:
  Person(PlayerScene& scene, const SoldierInfo& info, int side);
  ~Person() override;

  // Life: Person.cpp

  /// Builds the figure and stands it on the cell. The talent is a glyph skill's id, or 0; only defenders take it.
  void init(int troopId, int x, int y, PersonState firstState, int talent);
  /// Takes the row of another level of the same kind. Hit points and art stay.
  void upgrade(int newTypeId);
  void chgState(PersonState next);
  void onProc(int ms) override;
  /// In a replay only a forced change kills. A forced change is neither dodged nor reduced.
  void chgHP(int delta, bool heroDamage, bool forced) override;
  void useSkill(int skillId);
  void onLoadRes() override;
  void onFreeRes() override;
  /// A second call does nothing.
  void releaseFromScene() override;

  const SoldierInfo* getSoldierInfo() const { return soldierInfo_; }
  int kind() const { return kindOf(typeId); }
  bool isHero() const { return typeId > kHeroIdsStart; }
  bool isHealer() const { return kind() == TROOP_HEALER; }
  bool isShootAttack() const;
  bool isFlying() const { return soldierInfo_->IsFlying > 0; }
  bool isOnTower() const { return place == PersonPlace::Tower; }
  bool isCanJumpWall() const;
  int getMaxHP() const override { return soldierInfo_->Hitpoints; }
  bool isFullHp() const { return getHP() >= getMaxHP(); }
  /// A unit that a trap has thrown counts as dead while it is still in the air.
  bool isEmptyHP() const override { return getHP() <= 0 || state == PersonState::Flip; }
  bool isReleased() const { return isStatus(PersonStatus::Released); }
  /// Neither dead nor released.
  bool isAlive() const { return !isEmptyHP() && !isReleased(); }

  bool isStatus(PersonStatus bit) const { return (status_ & static_cast<uint32_t>(bit)) != 0; }
  void addStatus(PersonStatus bit) { status_ |= static_cast<uint32_t>(bit); }
  void removeStatus(PersonStatus bit) { status_ &= ~static_cast<uint32_t>(bit); }

  // Looks: PersonDisplay.cpp

  /// Ignored while the unit drops or jumps.
  void setLogicPos(int x, int y) override;
  /// Moves the figure. Unless raw, the point is on the ground and a tower's offset or the flying height is added.
  void chgScenePos(engine::Point point, bool raw);
  /// Where on the ground the figure stands when it is on that cell.
  engine::Point countSceneTilePt(int x, int y) const;
  engine::Point getAttackPos() const override;
  int getWidth() const override { return static_cast<int>(figureSize().width); }
  int getHeight() const override { return static_cast<int>(figureSize().height); }
  void setVisible(bool shown) override;
  /// Turns to a Direction and, if it is a new one, plays the state's animation for it.
  void chgDir(int direction);
  /// The row of the art that shows a direction.
  int countDirIndex(int direction) const;
  int countDirWithLogicPos(Cell from, Cell to) const;
  /// Never straight up or down, for which the art has no attack.
  int countDirWithScreenPos(engine::Point from, engine::Point to) const;
  /// Tilts the figure toward its exact heading, in the art set that allows it.
  void fixRotation(engine::Point from, engine::Point to);
  void clearRotation();

  // Movement: PersonMovement.cpp

  void addPath(int x, int y) { path.push_back({x, y}); }
  /// Appends the path that the scene's path finder has just found.
  void addFoundPath();
  /// Stops on the present cell, in state Walk.
  void clearPath();
  /// Heads for the cell. False, with an empty path, when there is no way to it.
  bool setPersonPath(int x, int y);
  void setPathFlying(int x, int y);
  void move2LogicPos(int x, int y) { setPersonPath(x, y); }
  void move2Obj(const BaseObj& object) { setPersonPath(object.getLogicX(), object.getLogicY()); }
  /// Ends the path one cell short of a small target, which has no rim to stand on.
  void fixPath();
  /// Moves the unit's claim on a cell, which makes the others spread out.
  void updateDestPosition(int x, int y);
  void clearDestPosition();
  /// Follows the army camp, if it is this unit's.
  void onTroophousingMov(const Building& camp);

  // Combat: PersonCombat.cpp, PersonTargeting.cpp

  /// Looks for a new target. False when there is none, or when the frame's searches are used up.
  bool nextAttack();
  bool hasLivingTarget() const { return target && !target->isEmptyHP(); }
  /// Whether the target is within range.
  bool canAttack() const;
  /// Whether the unit could hit the building if it stood on that cell.
  bool canAttack(Cell from, const Building* building) const;
  /// Whether no wall stands between the unit and its target.
  bool canAttack_line() const;
  bool canMedical() const;
  bool canAttackBuildingEx(Cell from, const Building& building) const;
  /// The range in cells of ranged units, and of anybody who looks for an enemy within reach.
  int shortRange() const;
  /// Cells of range that buffs and talents add.
  int rangeBonus() const;
  /// How far from its attack cell a search may stop.
  int getSearchLength() const;
  /// Has the scene's path finder look for a way to the attack cell, which moves to where that way ends.
  bool searchAttackPath(Cell& attackCell, int extraSteps) const;
  /// Sets out for the target, which is a unit.
  void walkToEnemy();
  void restartRetargetTimer();
  void onDestroyWall(int x, int y);
  /// A replay's orders. A unit that is dead, thrown or released ignores them.
  void chgDest_Person(Person* unit);
  void chgDest_Building(Building* building);
  /// Throws the unit away from a trap at that scene point; it dies a second later.
  void flip(float trapX, float trapY);
  void chg2Win();
  /// Lets go of an object that is about to be deleted.
  void forget(const BaseObj& object);

  // Speech bubbles: PersonChat.cpp

  /// Shows a new line. The first call only prepares the bubble.
  void setChat();
  /// A random line that suits the unit and the moment; empty for a kind that has nothing to say.
  std::string setCharStr() const;
  void hideChat();
  void onProcChat(float seconds);

  int typeId = 0;
  int side;
  int battleIndex = 0;  ///< Its number in the battle log.
  PersonState state = PersonState::None;
  PersonFlag flag = PersonFlag::None;
  PersonPlace place = PersonPlace::Free;
  BaseObj* target = nullptr;  ///< What it attacks, or a healer's patient.
  TargetClass targetClass;
  bool isRanged = false;
  int guardRange = 0;   ///< How far a defender looks before it has engaged, in hundredths of a cell.
  int towerDamage = 0;  ///< An archer's share of its tower's damage a second.
  engine::Point towerOffset;
  engine::Point pixelOffset;  ///< Keeps the figures on one cell from hiding each other.

  std::deque<PathNode> path;  ///< The cells still to walk.
  int stepMs;                 ///< The time of one step, before buffs.
  int dir = kUpRight;
  int idleTimer = -1;  ///< Milliseconds to the next stroll or, in a battle, the next look around.
  const UserBuildingInfo* housing = nullptr;  ///< The army camp it lives in.
  Cell homeCell = kNoCell;
  Cell slotOffset;  ///< The camp's cell less the home cell.

  engine::RefPtr<engine::Sprite> sprite;
  engine::RefPtr<CProgress> hpBar;
  engine::RefPtr<engine::BitmapLabel> chatLabel;
  float chatTimer = -1;  ///< Seconds.

 private:
  /// The five animations of a direction row, in the order of the sprite sheet.
  enum AniKind { kAniAttack, kAniWalk, kAniSpare, kAniIdle, kAniCheer, kAniKindCount };
  static constexpr int kHeroIdsStart = 30000;
  static constexpr const char* kFont = "Font/tbFont_b.fnt";
  static constexpr int kMaxDirRows = 5;
  static constexpr float kFlyingHeight = 150;

  struct Clip {
    engine::RefPtr<engine::SpriteFrame> firstFrame;
    engine::RefPtr<engine::Action> action;  ///< Null for fewer than two frames.
  };

  void loadClips();
  void buildFigure();
  void buildHpBar();
  void buildHeroBadge();
  void showTalent(int talent);
  void releaseFigure();
  void refreshHpBar();
  void playStateAnimation(int row);
  void playClip(int row, AniKind kind, bool looped);
  /// Plays the state's animation for the present direction.
  void reapplyDir() { face(dir); }
  void face(int direction);
  /// Forgets the running animation if it has ended, and tells whether it did.
  bool dropEndedAnimation();
  float figureScale() const;
  engine::Size figureSize() const;

  void act(int ms);
  void playSound(const char* moment) const;
  void die();
  void fleeToTownHall();
  void onProc_Normal(int ms);
  void onProc_Skill();

  void stopHere();
  void nextPath();
  /// Whether the unit gives up the rest of its path because its target is at hand.
  bool hasCaughtUp() const;
  /// Jumps if the next cell is a wall. False when the path ends inside the wall.
  bool jumpWallsAhead();
  void beginStep();
  void onMoveEnd();
  void onProc_Walk(int ms);
  void jump(Cell from, Cell to);
  void onProc_Jump(int ms);
  void beginDropDown();
  void onProc_DropDown(int ms);
  void land(Cell where);
  void idleAtHome(int ms);
  Cell pickCampStroll() const;
  Cell pickFreeStroll() const;

  /// True when the unit has turned on an enemy and is done for this frame.
  bool watchForEnemies(int ms);
  bool findFlashEnemy();
  void replaceLostTarget();
  bool findPatient();
  void flyToPatient();
  void waitForPatient();
  /// False when nobody is left to heal.
  bool keepAimAtPatient();
  void walkToBuilding(const Building& building);
  bool isInRange(Cell from, const BaseObj& object) const;
  /// An ordinary melee unit, which cannot strike across a wall.
  bool needsClearLine() const;
  bool canStrikeFromHere() const;
  void idleInBattle(int ms);

  void attackFromHere();
  void beginAttackAni();
  void onAttackBegin();
  void onProc_Attack(int ms);
  void onProc_Attack_OnTower();
  void onProc_Medical();
  void attackWhenDue();
  bool isShotDue() const;
  void chg2WaitNextAttack();
  /// The damage of one attack, from a damage a second. May use up a battle roll.
  int rollHit(int damagePerSecond) const;
  void onPreAttack();
  void onPreAttack_Boom();
  void onPreMedical();
  void beginShootAni();
  void showBreath();
  void onProc_Flip(int ms);

  PlayerScene& scene_;
  LogicInfo& logic_;
  const SoldierInfo* soldierInfo_;
  const bool altArt_;  ///< The alternative art set, whose figures tilt and whose ranges are shorter.
  uint32_t status_ = 0;
  PersonState prevState_ = PersonState::None;

  std::array<std::array<Clip, kAniKindCount>, kMaxDirRows> clips_;
  engine::RefPtr<engine::Action> curAction_;
  PersonState curAniState_ = PersonState::None;  ///< Whose animation runs, and in which row.
  int curAniRow_ = -1;
  bool flipX_ = false;
  engine::RefPtr<engine::Node> backNode_;
  engine::RefPtr<engine::Sprite> shadow_;
  bool shadowFlying_ = false;
  engine::RefPtr<engine::Sprite> heroBadge_;

  Cell stepCell_ = kNoCell;  ///< Where the running step leads.
  engine::Point stepDelta_;  ///< The whole step, in scene pixels.
  int stepMsLeft_ = 0;
  Cell destCell_ = kNoCell;  ///< The cell it has claimed in the scene's destMap.
  int dropTimer_ = -1;
  int jumpTimer_ = -1;  ///< Times a throw too.
  Cell jumpLanding_;

  float retargetTimer_ = -1;    ///< Seconds.
  float ignoreEnemiesFor_ = 0;  ///< Seconds, after it found no way to one.
  int attackClock_ = 0;         ///< Milliseconds gathered toward the next attack.
  bool shotFired_ = false;
  Person* patient_ = nullptr;
  Cell patientPos_ = kNoCell;  ///< Where the patient stood when the flight to it was planned.
};

}  // namespace kesh
