#pragma once

namespace kesh {

class Person;
struct SkillInfo;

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

/// Plays the skill's animation on its caster.
void showCast(const Person& caster, const SkillInfo& skill);

/// Does what the skill does. A kind that is no SkillKind does nothing.
void applySkill(Person& caster, const SkillInfo& skill);

}  // namespace kesh
