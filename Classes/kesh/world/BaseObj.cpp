/*
 * Works out position, hit points and battle figures for whatever stands on the grid, and shows the
 * texts and effects that go with them. A slot's buff and talent are summed by bonus(), and the fix
 * functions apply the flat sum first and the rate after it. Damage comes in through chgHP, where
 * fixHP takes off dodge, armour and shields before `hp` changes. onProc ends buffs and regenerates
 * from the milliseconds it is given, while addBuff and addTalent adjust `hp` when the maximum
 * changes.
 */
#include "kesh/world/BaseObj.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "helpers/TextHelpers.h"
#include "kesh/battle/Projectile2.h"
#include "kesh/effects/AniObjMgr.h"
#include "kesh/effects/AniObj_FlyingFont2.h"
#include "kesh/state/LogicInfo.h"
#include "kesh/state/RandMgr.h"
#include "kesh/world/PlayerScene.h"
#include "kesh/world/Sprites.h"

namespace kesh {
namespace {

constexpr int kWhole = 10000;
/// A unit's speed times its milliseconds for one cell.
constexpr float kSpeedScale = 7200.0f;
constexpr int kShortestAttackMs = 10;
constexpr int kRegenerationMs = 1000;

constexpr int kFontSize = 50;
constexpr engine::Color3 kBlue{0, 0, 255};

/// Toward zero. The rates come from tables, and can drive a product out of range or a speed to 0.
int truncate(float value) {
  // NaN is tested first because clamp would hand it on, and its conversion to int is undefined.
  // The limit lies within int's range, so an infinite quotient becomes 1000000000.
  constexpr float kLimit = 1e9f;
  return std::isnan(value) ? 0 : static_cast<int>(std::clamp(value, -kLimit, kLimit));
}

float fractionOf(int parts) { return static_cast<float>(parts) / kWhole; }

int scaled(int value, float factor) { return truncate(static_cast<float>(value) * factor); }

/// Draws a battle roll only when there is a chance at all.
bool rolls(int chance) { return chance != 0 && RandMgr::getSingleton()->randWar(kWhole) < chance; }

/// Uses a shield up, and returns what it took off the damage.
int absorb(int& shield, int& damage) {
  // `damage` must not be negative, or clamp's bounds would be reversed; fixHP sees to that. A
  // shield of 30 against 50 absorbs 30, leaving shield 0 and damage 20.
  const int absorbed = std::clamp(shield, 0, damage);
  shield -= absorbed;
  damage -= absorbed;
  return absorbed;
}

bool isSlot(int slot) { return slot >= 0 && slot < BUFF_SLOT_COUNT; }

bool changesMaxHP(int slot) { return slot == BUFF_MAX_HP || slot == BUFF_MAX_HP_RATE; }

int scatter(int extent) { return extent > 0 ? static_cast<int>(lrand48() % extent) - extent / 2 : 0; }

}  // namespace

BaseObj::BaseObj(int type) : objType(type) {}

BaseObj::~BaseObj() = default;

void BaseObj::setLogicPos(int x, int y) {
  logicX = x;
  logicY = y;
  centerPt = {x - logicWidth / 2, y - logicWidth / 2};
}

engine::Point BaseObj::getAttackPos() const {
  const int right = logicWidth % 2 == 0 ? kCellWidth : kCellWidth / 2;
  return PlayerScene::countScenePos(centerPt) + engine::Point(right, kCellHeight);
}

void BaseObj::setVisible(bool shown) {
  for (engine::Node* node : displayNodes()) setShown(node, shown);
  visible = shown;
}

void BaseObj::releaseFromScene() { onFreeRes(); }

void BaseObj::chgHP(int delta, bool show, bool) {
  const int change = fixHP(delta);
  hp += change;
  if (show && change != 0)
    addFlyingFont2(formatString("%+d", change), kFontSize, change > 0 ? engine::kGreen : engine::kRed);
}

void BaseObj::onProc(int ms) {
  if (!LogicInfo::getSingleton()->isAttackMode()) return;
  if (buffsRunning_) countDownBuffs(ms);
  // Whole seconds are paid out and the rest is carried over: 2500 ms give two rounds and leave
  // 500. Buffs are counted down before this, so one that ends in this step no longer regenerates.
  for (regenMs_ += ms; regenMs_ >= kRegenerationMs; regenMs_ -= kRegenerationMs) {
    if (buffs[BUFF_REGENERATION].value != 0 || talents[BUFF_REGENERATION].value != 0) {
      chgHP(bonus(BUFF_REGENERATION), true, false);
    }
  }
}

void BaseObj::countDownBuffs(int ms) {
  buffsRunning_ = false;
  for (int slot = 0; slot < BUFF_SLOT_COUNT; ++slot) {
    BuffNode& buff = buffs[slot];
    // A slot with no time left has no clock, so a buff stored with 0 ms stays until it is replaced
    // or cleared.
    if (buff.ms <= 0) continue;
    buff.ms -= ms;
    if (buff.ms > 0) {
      buffsRunning_ = true;
      continue;
    }
    buff = {};
    if (slot == BUFF_MAX_HP) onChgMaxHP();
  }
}

int BaseObj::bonus(BuffSlot slot) const { return buffs[slot].value + talents[slot].value; }

float BaseObj::rate(BuffSlot slot) const { return fractionOf(bonus(slot)); }

int BaseObj::fixDamage(int damage) const {
  if (damage < 0) return damage;
  // With 100 damage, a flat 20 and a rate of 2500 this gives 120 * 1.25 = 150. A critical buff of
  // 15000 then makes it 225 without a roll, and the talent is not consulted.
  damage = scaled(damage + bonus(BUFF_DAMAGE), rate(BUFF_DAMAGE_RATE) + 1);
  if (const int factor = buffs[BUFF_CRITICAL].value; factor != 0) return scaled(damage, fractionOf(factor));
  const TalentNode& critical = talents[BUFF_CRITICAL];
  return rolls(critical.value2) ? scaled(damage, fractionOf(critical.value)) : damage;
}

int BaseObj::fixSpeed(int stepMs) const {
  // The bonus adds to speed, not to time: 600 ms is speed 12, a bonus of 3 makes 15, and a rate of
  // 5000 makes 22.5, which is 320 ms a cell. A speed of 0 ends at truncate's limit.
  const float speed = kSpeedScale / static_cast<float>(stepMs) + static_cast<float>(bonus(BUFF_SPEED));
  return std::max(truncate(kSpeedScale / (speed * (rate(BUFF_SPEED_RATE) + 1))), 1);
}

int BaseObj::fixAttspeed(int intervalMs) const {
  return std::max(scaled(intervalMs + bonus(BUFF_ATTACK_INTERVAL), rate(BUFF_ATTACK_INTERVAL_RATE) + 1),
                  kShortestAttackMs);
}

int BaseObj::fixHP(int delta) {
  if (delta >= 0) return delta;
  if (buffs[BUFF_INVULNERABLE].value != 0 || rolls(talents[BUFF_INVULNERABLE].value2)) {
    addFlyingFont2(localText("buff_super"), kFontSize, kBlue);
    return 0;
  }
  // A loss of 100 against armour 20 and an armour rate of 2500 leaves 80 * 0.75 = 60. A buff
  // shield of 50 is used up before a talent shield of 10, so nothing reaches `hp` and the text
  // reports 60.
  int damage = std::max(scaled(-delta - bonus(BUFF_ARMOUR), 1 - rate(BUFF_ARMOUR_RATE)), 0);
  int absorbed = absorb(buffs[BUFF_SHIELD].value, damage);
  absorbed += absorb(talents[BUFF_SHIELD].value, damage);
  if (damage == 0 && absorbed > 0)
    addFlyingFont2(localText("buff_against") + " " + intToString(absorbed), kFontSize, kBlue);
  return -damage;
}

int BaseObj::fixMaxHP() const { return scaled(getMaxHP() + bonus(BUFF_MAX_HP), rate(BUFF_MAX_HP_RATE) + 1); }

void BaseObj::onChgMaxHP() { hp = std::min(hp, fixMaxHP()); }

void BaseObj::addBuff(int slot, int value, int ms) {
  // The same value is refused when its clock already has as long to run. A partly used shield
  // holds a smaller value, so adding it again refills it.
  if (!isSlot(slot) || (buffs[slot].value == value && buffs[slot].ms >= ms)) return;
  buffs[slot] = {value, ms};
  buffsRunning_ = true;
  if (changesMaxHP(slot)) onChgMaxHP();
}

void BaseObj::clearAllBuff() { buffs = {}; }

void BaseObj::addTalent(int slot, int value, int value2) {
  if (!isSlot(slot)) return;
  talents[slot] = {value, value2};
  if (changesMaxHP(slot)) hp = fixMaxHP();
}

void BaseObj::removeTalent(int slot) {
  if (isSlot(slot)) addTalent(slot, 0, talents[slot].value2);
}

void BaseObj::addProjectile2(Projectile2& projectile) { projectiles_.emplace_back(&projectile); }

void BaseObj::onProcProjectile2(int) {
  if (projectiles_.empty()) return;
  std::erase_if(projectiles_, [](const engine::RefPtr<Projectile2>& projectile) {
    // Flagged before this list lets go of its reference, which may be the last one.
    projectile->removed = projectile->isFinished();
    return projectile->removed;
  });
}

void BaseObj::releaseProjectile2() {
  for (const auto& projectile : projectiles_) projectile->removed = true;
  projectiles_.clear();
}

void BaseObj::addEffAni(const std::string& name) {
  AniObj* effect = AniObjMgr::getSingleton()->playOnce(effectNode, name);
  if (!effect) return;
  const int dx = scatter(getWidth() / 2);
  const int dy = scatter(getHeight() / 2);
  effect->setPosition({dx, dy});
}

void BaseObj::addFlyingFont2(const std::string& text, int size, engine::Color3 color) {
  AniObj* effect = AniObjMgr::getSingleton()->newAniObj(topNode, "warfont", true, false, 1.0f);
  auto* font = dynamic_cast<AniObj_FlyingFont2*>(effect);
  if (!font) return;
  font->setPosition({0, flyTextHeight});
  font->setString(text);
  font->setFontSize(size);
  font->setFontColor(color);
  font->start();
}

}  // namespace kesh
