#pragma once

#include <string>

namespace kesh {

/// The kinds of the hero's active skills, by what they do.
enum SkillKind : int {
  SKILL_REGENERATE = 10001,
  SKILL_ATTACK_INTERVAL = 10002,
  SKILL_ARMOUR = 10003,
  SKILL_DAMAGE = 10004,
  SKILL_SPEED = 10005,
  SKILL_STRIKE = 10006,
  SKILL_QUAKE = 10007,
  SKILL_SIEGE = 10008,
  SKILL_VIGOUR = 10009,
  SKILL_RANGE = 10010,
  SKILL_POISON = 10011,
  SKILL_STEALTH = 10012,
};

/// One row of the hero-skill table: one kind of skill at one level. The fields bear their columns' names.
struct SkillInfo {
  int skillid = 0;  ///< Kind × 100 + level.
  std::string name;
  std::string info;
  int needlevel = 0;  ///< The hero level from which it can be trained.
  int per = 0;
  int per_begin = 0;
  std::string att_name;  ///< The effect on the caster.
  int att_layer = 0;
  int att_type = 0;      ///< 0 plays att_name, 2 plays it with the caster's direction row appended.
  std::string eff_name;  ///< The effect on whatever the skill reaches.
  int eff_layer = 0;
  int eff_type = 0;  ///< 0 plays eff_name once, 1 loops it for btime1.
  int cd = 0;        ///< Cool-down, ms.
  int bvalue1 = 0;   ///< The strength; of a talent, its slot.
  int bvalue2 = 0;   ///< A talent's value.
  int btime1 = 0;    ///< The duration in ms; of a talent, its second value.
  int delay = 0;     ///< From the cast to the effect, ms.
  int maxlevel = 0;
  int upexp = 0;    ///< Experience of one training step.
  int needexp = 0;  ///< Experience to the next level.
  int costgem = 0;  ///< Price of one training step.
};

}  // namespace kesh
