#pragma once

#include <array>

namespace kesh {

/// A hero as the server keeps it.
struct HeroInfo {
  /// The skill kinds are 10001 to 10012.
  static constexpr int kFirstSkillKind = 10001;
  static constexpr int kSkillKinds = 12;

  /// `skill0`, `skill1` or `skill2`; null for any other slot.
  int* skillSlot(int slot);

  int uid = 0;
  int heroid = 0;  ///< 0 while the base has no hero.
  int hp = 0;
  int curexp = 0;
  int equ0 = 0;
  int equ1 = 0;
  int equ2 = 0;
  int store = 0;
  int skill0 = 0;  ///< The three equipped skills, each as kind × 100; 0 is an empty slot.
  int skill1 = 0;
  int skill2 = 0;
  int skill3 = 0;  ///< The talent.
  int curhptime = 0;
  int hpTime = 0;  ///< Clock second at which healing towards the next hit point began.
  int luck = 0;
  int maxhp = 0;
  int maxexp = 0;                            ///< Experience needed for the next level.
  std::array<int, kSkillKinds> bskill{};     ///< Learned level of each skill kind.
  std::array<int, kSkillKinds> bskillexp{};  ///< Experience of each skill kind.
  int inbuilding_x = 0;                      ///< The altar's cell, from 0.
  int inbuilding_y = 0;
};

/// The own hero and the other base's. Every operation is about the own one.
class HeroMgr {
 public:
  static HeroMgr* getSingleton();

  /// Gives the base its hero, tells the server and places it. Does nothing for an id without a row.
  void createHero(int heroid);

  int getHeroLevel() const;

  /// Whether a next level exists and the town hall allows it.
  bool canLevelUp() const;

  /// What is equipped in slot 0 to 2, as an id of the skill table; 0 for an empty or unknown slot.
  int getEquSkill(int slot);

  /// Hears of every building that the player moves, and follows the altar.
  void onBuildingMove(int oldX, int oldY, int newX, int newY);

  /// False without a hero.
  bool isFullHP() const;

  /// Regenerates a hit point for every step of the server's clock since `hpTime`, and keeps the seconds beyond the last
  /// one. Returns the seconds counted towards the next hit point, or 0.
  int onProcHeroHP();

  /// Seconds until the hero is healed.
  int getHeroLastTime();

  /// Hit points regenerated per minute.
  int getRecoverHP() const;

  int getFillHeroHPGems();

  /// Heals the hero for gems. False when they are short.
  bool fastHeroHP();

  /// Forgets the last battle's counters.
  void onBeginAttack();

  /// The experience that the hero earns in a battle; 0 unless it fought and can still level.
  int countWarExp(int stars, int myTownhall, int otherTownhall) const;

  HeroInfo myHero;
  HeroInfo otherHero;
  int attackexp = 0;          ///< Experience won in the current battle.
  int herohpoff = 0;          ///< Hit points lost in it.
  bool heroDropped = false;   ///< The hero took part in it.
  int lbnums = 0;             ///< Skill upgrades and draws so far.
  int cgnums = 0;             ///< Talent changes so far.
  bool heroSelected = false;  ///< The selection is the hero and not a building.

 private:
  HeroMgr() = default;
};

}  // namespace kesh
