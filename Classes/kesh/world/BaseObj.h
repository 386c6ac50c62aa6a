#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"
#include "engine/scene/Node.h"
#include "kesh/world/Grid.h"

namespace kesh {

class Projectile2;

enum ObjType { OBJTYPE_BUILDING = 1, OBJTYPE_PERSON = 2 };

/// What a buff or a talent in that slot changes. Rates and chances are parts of ten thousand.
enum BuffSlot {
  BUFF_DAMAGE = 0,
  BUFF_DAMAGE_RATE = 1,
  BUFF_SPEED = 2,
  BUFF_SPEED_RATE = 3,
  BUFF_ATTACK_INTERVAL = 4,
  BUFF_ATTACK_INTERVAL_RATE = 5,
  BUFF_ARMOUR = 6,
  BUFF_ARMOUR_RATE = 7,
  BUFF_SHIELD = 8,  ///< Extra hit points, which damage takes first.
  BUFF_JUMP_WALLS = 9,
  BUFF_REGENERATION = 10,  ///< Hit points a second.
  BUFF_TARGET_CLASS = 12,  ///< The preferred target class plus 1.
  BUFF_RANGE = 13,
  BUFF_MAX_HP = 14,
  BUFF_MAX_HP_RATE = 15,
  BUFF_HIDDEN = 16,
  BUFF_INVULNERABLE = 17,  ///< As a talent, `value2` is the chance to dodge.
  BUFF_CRITICAL = 18,      ///< A damage factor. As a talent it applies with the chance `value2`.
  BUFF_SLOT_COUNT = 19,
};

struct BuffNode {
  int value = 0;
  int ms = 0;
};

struct TalentNode {
  int value = 0;
  int value2 = 0;
};

/// Something that stands on the grid and has hit points: a building or a unit.
class BaseObj {
 public:
  explicit BaseObj(int objType);
  BaseObj(const BaseObj&) = delete;
  BaseObj& operator=(const BaseObj&) = delete;
  virtual ~BaseObj();

  int getObjType() const { return objType; }
  int getLogicX() const { return logicX; }
  int getLogicY() const { return logicY; }
  Cell getCell() const { return {logicX, logicY}; }
  /// The middle of the footprint, in whole cells.
  const engine::Point& getCenterPt() const { return centerPt; }
  Cell getCenterCell() const { return {static_cast<int>(centerPt.x), static_cast<int>(centerPt.y)}; }
  int getLogicWidth() const { return logicWidth; }
  /// The centre follows at the next `setLogicPos`.
  void setLogicWidth(int cells) { logicWidth = cells; }
  int getHP() const { return hp; }
  void setHP(int value) { hp = value; }
  bool isVisible() const { return visible; }
  /// Hidden from the enemy's choice of targets.
  bool isHidden() const { return buffs[BUFF_HIDDEN].value != 0; }

  virtual void setLogicPos(int x, int y);
  /// Applies a change through `fixHP`; `show` lets the applied change rise as a number.
  virtual void chgHP(int delta, bool show, bool force);
  virtual bool isEmptyHP() const { return hp <= 0; }
  /// The scene point at which attackers aim.
  virtual engine::Point getAttackPos() const;
  virtual void setVisible(bool shown);
  /// Runs the buffs' clocks and regeneration, in attacks and replays only.
  virtual void onProc(int ms);
  /// Counts the next second of regeneration, or of poison, from now: as a battle begins, and as its replay does.
  void restartRegeneration() { regenMs_ = 0; }
  /// The most hit points before buffs and talents.
  virtual int getMaxHP() const = 0;
  /// Plays a named effect once, somewhere near the middle of the object.
  virtual void addEffAni(const std::string& name);
  /// The size in scene pixels.
  virtual int getWidth() const = 0;
  virtual int getHeight() const = 0;
  virtual void onLoadRes() {}
  virtual void onFreeRes() {}
  virtual void releaseFromScene();

  /// The damage that this object deals. May draw a battle roll for a critical hit.
  int fixDamage(int damage) const;
  /// Milliseconds for one cell, at least 1.
  int fixSpeed(int stepMs) const;
  /// Milliseconds between attacks, at least 10.
  int fixAttspeed(int intervalMs) const;
  /// What is left of a change of hit points after dodge, armour and shields. May draw a battle roll.
  int fixHP(int delta);
  int fixMaxHP() const;
  /// Lowers the hit points to the maximum; never raises them.
  void onChgMaxHP();

  // Slot numbers come from tables and battle logs; one that does not exist is ignored.
  void addBuff(int slot, int value, int ms);
  void clearAllBuff();
  /// A talent for the maximum also refills the hit points.
  void addTalent(int slot, int value, int value2);
  void removeTalent(int slot);

  /// Keeps a projectile that has stuck in the object until it has finished.
  void addProjectile2(Projectile2& projectile);
  void onProcProjectile2(int ms);
  void releaseProjectile2();

  std::array<engine::Node*, 3> displayNodes() const { return {baseNode.get(), effectNode.get(), topNode.get()}; }

  /// Lets a text rise above the object.
  void addFlyingFont2(const std::string& text, int size, engine::Color3 color);

  int logicX = 0;
  int logicY = 0;
  const int objType;
  /// May fall below 0.
  int hp = 0;
  engine::Point centerPt;
  /// The side of the footprint, in cells.
  int logicWidth = 0;
  bool visible = true;

  engine::RefPtr<engine::Node> labelNode;
  // Made by the subclass, to carry effects: under the object, on it, and above everything.
  engine::RefPtr<engine::Node> baseNode;
  engine::RefPtr<engine::Node> effectNode;
  engine::RefPtr<engine::Node> topNode;
  /// How far above `topNode` a rising text starts.
  float flyTextHeight = 84.0f;

  /// Set a buff through `addBuff`, which starts its clock.
  std::array<BuffNode, BUFF_SLOT_COUNT> buffs;
  std::array<TalentNode, BUFF_SLOT_COUNT> talents;

 private:
  int bonus(BuffSlot slot) const;
  float rate(BuffSlot slot) const;
  void countDownBuffs(int ms);

  std::vector<engine::RefPtr<Projectile2>> projectiles_;
  int regenMs_ = 0;
  bool buffsRunning_ = false;
};

}  // namespace kesh
