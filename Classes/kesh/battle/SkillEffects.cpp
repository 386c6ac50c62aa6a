/*
 * Turns a row of the skill table into what is seen and what changes in battle. showCast plays the
 * animation on the caster, and applySkill picks a handler by the skill's kind. The handlers share
 * a few helpers: rally buffs the caster's side within a radius, buffSelf buffs the caster alone,
 * and hurt deals direct damage. The row's btime1 sets how long a buff lasts. Nothing is stored
 * here, so a handler acts on the battle as it stands at the moment of the call.
 */
#include <iterator>

#include "helpers/TextHelpers.h"
#include "kesh/battle/Geometry.h"
#include "kesh/battle/Person.h"
#include "kesh/battle/SkillMgr.h"
#include "kesh/effects/AniObjMgr.h"
#include "kesh/effects/FrameStrip.h"
#include "kesh/world/PlayerScene.h"
#include "kesh/world/buildings/Building.h"

namespace kesh {
namespace {

// The values of "att_type" and "eff_type".
constexpr int kPlayOnce = 0;
constexpr int kPlayLooped = 1;
constexpr int kPlayByDirection = 2;

// In cells.
constexpr int kRadius = 10;
constexpr int kRangeRadius = 14;

/// Null for a layer that does not exist, on which nothing then plays.
engine::Node* layerOf(const BaseObj& object, int layer) {
  const auto nodes = object.displayNodes();
  return layer >= 0 && layer < std::ssize(nodes) ? nodes[layer] : nullptr;
}

void showImpact(const BaseObj& object, const SkillInfo& skill) {
  if (skill.eff_type != kPlayOnce) return;
  AniObjMgr::getSingleton()->playOnce(layerOf(object, skill.eff_layer), skill.eff_name);
}

void showAura(const BaseObj& object, const SkillInfo& skill) {
  AniObjMgr::getSingleton()->playLooped(layerOf(object, skill.eff_layer), skill.eff_name, toSeconds(skill.btime1));
}

// Type 1 loops for btime1. Everything else goes to showImpact, which in turn plays only type 0, so
// an unknown type shows nothing.
void showEffect(const BaseObj& object, const SkillInfo& skill) {
  (skill.eff_type == kPlayLooped ? showAura : showImpact)(object, skill);
}

void showName(BaseObj& object, const SkillInfo& skill) {
  constexpr int kFontSize = 50;
  constexpr engine::Color3 kBlue{0, 0, 255};
  object.addFlyingFont2(skill.name, kFontSize, kBlue);
}

bool isNear(const BaseObj& object, const Person& caster, int radius) {
  // Compares squares, which spares a root, and counts the rim as near: with radius 10, an offset
  // of 6 and 8 cells gives 100 and is within reach, while 8 and 7 gives 113 and is not.
  return squaredDistance(object.getCell(), caster.getCell()) <= radius * radius;
}

/// Buffs the caster's side around it, the caster included.
void rally(Person& caster, const SkillInfo& skill, BuffSlot slot, int value, int radius = kRadius) {
  for (const auto& ally : PlayerScene::getSingleton()->sideLists[caster.side]) {
    if (!ally->isAlive() || !isNear(*ally, caster, radius)) continue;
    showEffect(*ally, skill);
    // This test comes after showEffect, so with a range buff an ally that is not ranged shows the
    // effect but gets neither the buff nor the flying name.
    if (slot == BUFF_RANGE && !ally->isRanged) continue;
    ally->addBuff(slot, value, skill.btime1);
    showName(*ally, skill);
  }
}

void buffSelf(Person& caster, const SkillInfo& skill, BuffSlot slot) {
  showEffect(caster, skill);
  caster.addBuff(slot, skill.bvalue1, skill.btime1);
}

void hurt(BaseObj& victim, const SkillInfo& skill) {
  showImpact(victim, skill);
  // Damage is a negative change of hit points, so bvalue1 is positive in the table for a blow.
  victim.chgHP(-skill.bvalue1, true, false);
}

}  // namespace

void SkillMgr::showCast(const Person& caster, const SkillInfo& skill) {
  if (skill.att_name.empty() || (skill.att_type != kPlayOnce && skill.att_type != kPlayByDirection)) return;
  // The direction index becomes a suffix: for index 3, the name "x" plays as "x3".
  const std::string row = skill.att_type == kPlayByDirection ? intToString(caster.countDirIndex(caster.dir)) : "";
  AniObjMgr::getSingleton()->playOnce(layerOf(caster, skill.att_layer), skill.att_name + row);
}

void SkillMgr::applySkill(Person& caster, const SkillInfo& skill) {
  static constexpr Handler* kHandlers[] = {useSkill_10001, useSkill_10002, useSkill_10003, useSkill_10004,
                                           useSkill_10005, useSkill_10006, useSkill_10007, useSkill_10008,
                                           useSkill_10009, useSkill_10010, useSkill_10011, useSkill_10012};
  // The handlers stand in the order of their kinds, without gaps, because the kind is the index.
  // Skill id 1000302 has kind 10003, which gives index 2 and so useSkill_10003. A kind outside the
  // list, below or above, is ignored.
  const int index = kindOf(skill.skillid) - SKILL_REGENERATE;
  if (index >= 0 && index < std::ssize(kHandlers)) kHandlers[index](caster, skill);
}

void SkillMgr::useSkill_10001(Person& caster, const SkillInfo& skill) {
  rally(caster, skill, BUFF_REGENERATION, skill.bvalue1);
}

void SkillMgr::useSkill_10002(Person& caster, const SkillInfo& skill) {
  rally(caster, skill, BUFF_ATTACK_INTERVAL_RATE, skill.bvalue1);
}

void SkillMgr::useSkill_10003(Person& caster, const SkillInfo& skill) { buffSelf(caster, skill, BUFF_ARMOUR); }

void SkillMgr::useSkill_10004(Person& caster, const SkillInfo& skill) {
  rally(caster, skill, BUFF_DAMAGE, skill.bvalue1);
}

void SkillMgr::useSkill_10005(Person& caster, const SkillInfo& skill) {
  rally(caster, skill, BUFF_SPEED, skill.bvalue1);
}

void SkillMgr::useSkill_10006(Person& caster, const SkillInfo& skill) {
  if (caster.target && caster.canAttack()) hurt(*caster.target, skill);
}

void SkillMgr::useSkill_10007(Person& caster, const SkillInfo& skill) {
  for (const auto& building : PlayerScene::getSingleton()->buildings) {
    // Distance is the only condition, and each building within it takes the full bvalue1, however
    // near or far it stands.
    if (isNear(*building, caster, kRadius)) hurt(*building, skill);
  }
}

void SkillMgr::useSkill_10008(Person& caster, const SkillInfo& skill) {
  buffSelf(caster, skill, BUFF_DAMAGE);
  // The class is stored one higher than its enumerator, so whatever reads this slot has to take
  // the 1 off again.
  caster.addBuff(BUFF_TARGET_CLASS, static_cast<int>(TargetClass::Defence) + 1, skill.btime1);
  showName(caster, skill);
}

void SkillMgr::useSkill_10009(Person& caster, const SkillInfo& skill) {
  // The maximum is raised before the hit points are added, so that the gain already meets the
  // higher limit.
  buffSelf(caster, skill, BUFF_MAX_HP);
  caster.chgHP(skill.bvalue1, true, false);
}

void SkillMgr::useSkill_10010(Person& caster, const SkillInfo& skill) {
  rally(caster, skill, BUFF_RANGE, skill.bvalue1, kRangeRadius);
}

void SkillMgr::useSkill_10011(Person& caster, const SkillInfo& skill) {
  if (!caster.hasLivingTarget()) return;
  showAura(*caster.target, skill);
  // Poison is regeneration with its sign turned: a bvalue1 of 30 puts -30 into the slot that
  // useSkill_10001 fills with a positive value.
  caster.target->addBuff(BUFF_REGENERATION, -skill.bvalue1, skill.btime1);
}

// The value 1 is a mere flag; bvalue1 plays no part in this skill.
void SkillMgr::useSkill_10012(Person& caster, const SkillInfo& skill) { rally(caster, skill, BUFF_HIDDEN, 1); }

}  // namespace kesh
