#pragma once

#include <list>
#include <vector>

#include "kesh/battle/SkillInfo.h"
#include "kesh/data/BaseCSV.h"
#include "kesh/data/RowsById.h"

namespace kesh {

class Person;

/// The hero-skill table, the casting of skills in battle, and their training. Skill ids are kind × 100 + level.
class SkillMgr : public BaseCSV {
 public:
  /// The modes of upgradeSkill, as the server knows them.
  static constexpr int kTrainOneStep = 1;
  static constexpr int kTrainToNextLevel = 2;

  static SkillMgr* getSingleton();

  /// Opens the skill slots.
  void init();
  /// Null for an id that has no row.
  const SkillInfo* getNode(int skillId) const { return skills_.find(skillId); }

  /// Logs the cast and plays it; the effect follows after the row's delay, even if the caster dies meanwhile.
  void useSkill(Person* person, int skillId);
  /// Applies the effects that fall due, in the order of their casts.
  void onIdle(int ms);
  /// Drops the effects that are still to come, before their casters are deleted.
  void clearPending() { pendingList_.clear(); }
  /// Whether a cast has yet to take effect.
  bool hasPending() const { return !pendingList_.empty(); }
  void addTalent(Person* person, int skillId) const;

  bool canLevelUp(int skillId) const;
  int getSkillTrainExp(int skillId) const;
  int getSkillTrainGem(int skillId) const;
  /// The price of all the training that is missing to the next level.
  int getSkillTotalTrainGem(int skillId) const;
  /// Buys training and returns the experience gained. 0 when refused; -11, with the shortfall in missingGems and a
  /// message to the player, when the gems do not suffice.
  int upgradeSkill(int& missingGems, int skillId, int mode);
  /// Makes it the hero's glyph skill. Always true.
  bool chgSkill3(int skillId);

  int card0 = 0;  ///< The three glyph skills that the server drew last.
  int card1 = 0;
  int card2 = 0;
  std::vector<int> drawResults;  ///< Those of the last tenfold draw.
  int openSlotCount = 0;

 protected:
  void onLoadEnd() override;
  void onRelease() override;

 private:
  /// A cast whose effect is still to come.
  struct _skillNode {
    Person* person;
    const SkillInfo* skillInfo;
    int timeLeft;  ///< Milliseconds.
  };

  SkillMgr();

  // What the skills do: SkillEffects.cpp

  using Handler = void(Person& caster, const SkillInfo& skill);

  static void showCast(const Person& caster, const SkillInfo& skill);
  /// Calls the handler of the skill's kind, if it has one.
  static Handler applySkill;
  static Handler useSkill_10001;  ///< Allies nearby regenerate.
  static Handler useSkill_10002;  ///< Their attack interval changes, and with it the weight of each blow.
  static Handler useSkill_10003;  ///< The caster gains armour.
  static Handler useSkill_10004;  ///< Allies nearby deal more damage.
  static Handler useSkill_10005;  ///< Allies nearby walk faster.
  static Handler useSkill_10006;  ///< One blow at the target, if it is within range.
  static Handler useSkill_10007;  ///< One blow at every building nearby.
  static Handler useSkill_10008;  ///< The caster deals more damage and goes for defences.
  static Handler useSkill_10009;  ///< The caster gains hit points, also beyond its maximum.
  static Handler useSkill_10010;  ///< Shooters nearby reach further.
  static Handler useSkill_10011;  ///< The target loses hit points every second.
  static Handler useSkill_10012;  ///< Nobody can aim at the allies nearby.

  RowsById<SkillInfo> skills_;
  std::list<_skillNode> pendingList_;
};

}  // namespace kesh
