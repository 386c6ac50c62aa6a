/*
 * Keeps the own hero's health, skills and battle experience in step with the server's clock.
 * Healing has no timer of its own here: hit points are worked out from the time since `hpTime`
 * whenever onProcHeroHP runs, and the remaining time and the gem price are both derived from that.
 * Changes to the hit points are announced to the listeners and the scene. The LogicInfo methods at
 * the end forward to this state.
 */
#include "kesh/state/HeroMgr.h"

#include <algorithm>

#include "engine/core/Singleton.h"
#include "kesh/net/HttpClient.h"
#include "kesh/state/Arithmetic.h"
#include "kesh/state/LogicInfo.h"
#include "kesh/state/Rows.h"
#include "kesh/world/PlayerScene.h"

namespace kesh {
namespace {

/// The clock has whole seconds, so no hero heals faster than a hit point a second.
int secondsPerHitPoint(int pointsPerMinute) { return std::max(kSecondsPerMinute / pointsPerMinute, 1); }

/// A stronger base teaches more, and a weaker one less.
float experienceFactor(int townHallLead) {
  constexpr int kFullEffect = 3;
  constexpr float kLeast = 0.2f;
  constexpr float kMost = 2.0f;
  if (townHallLead >= kFullEffect) return kLeast;
  if (townHallLead <= -kFullEffect) return kMost;
  // Linear between the limits: one level ahead gives about 0.67, equal halls give 1, one level
  // behind about 1.33. A lead of 2 still gives about 0.33; 3 drops to 0.2.
  return 1.0f - static_cast<float>(townHallLead) / kFullEffect;
}

void announceHitPoints() {
  LogicInfo::getSingleton()->onNotify(NOTIFY_HERO_HP);
  PlayerScene::getSingleton()->onUpdateHero();
}

}  // namespace

int* HeroInfo::skillSlot(int slot) {
  const std::array slots{&skill0, &skill1, &skill2};
  return slot >= 0 && slot < std::ssize(slots) ? slots[slot] : nullptr;
}

HeroMgr* HeroMgr::getSingleton() {
  static engine::Singleton<HeroMgr> instance;
  return &instance.get([] { return new HeroMgr; });
}

void HeroMgr::createHero(int heroid) {
  const SoldierInfo* row = soldierRow(heroid);
  if (!row) return;
  myHero.hp = myHero.maxhp = row->Hitpoints;
  myHero.maxexp = row->needexp;
  myHero.skill0 = makeId(HeroInfo::kFirstSkillKind, 0);
  // Raises unlearned kinds to level 1 and leaves higher levels alone.
  for (int& level : myHero.bskill) level = std::max(level, 1);
  LogicInfo::getSingleton()->selectHero(heroid);
  PlayerScene::getSingleton()->initHero();
}

int HeroMgr::getHeroLevel() const { return levelOf(myHero.heroid); }

bool HeroMgr::canLevelUp() const {
  // The next level is the next id. The sum is made in 64 bits so that the largest id cannot
  // overflow.
  const SoldierInfo* next = soldierRow(saturate(int64_t{myHero.heroid} + 1));
  return next && LogicInfo::getSingleton()->myTownhallLevel >= next->needtownhall;
}

int HeroMgr::getEquSkill(int slot) {
  const int* skill = myHero.skillSlot(slot);
  if (!skill) return 0;
  // An equipped skill carries its kind but no level, which is added from `bskill`: kind 10001 at
  // level 3 is 1000100 + 3 = 1000103. The range check keeps an empty slot or a foreign kind from
  // indexing the array.
  const int kindIndex = kindOf(*skill) - HeroInfo::kFirstSkillKind;
  if (kindIndex < 0 || kindIndex >= HeroInfo::kSkillKinds) return 0;
  return saturate(int64_t{*skill} + myHero.bskill[kindIndex]);
}

void HeroMgr::onBuildingMove(int oldX, int oldY, int newX, int newY) {
  if (myHero.inbuilding_x != oldX || myHero.inbuilding_y != oldY) return;
  myHero.inbuilding_x = newX;
  myHero.inbuilding_y = newY;
  HttpClient::getSingleton()->chgHeroInBuilding(newX, newY);
}

bool HeroMgr::isFullHP() const { return myHero.heroid != 0 && myHero.hp >= myHero.maxhp; }

int HeroMgr::onProcHeroHP() {
  // A positive rate must be established before secondsPerHitPoint, which divides by it.
  if (myHero.hp >= myHero.maxhp || getRecoverHP() <= 0) return 0;
  // The server heals by its own clock, the time in the background and in other bases included, and so does this.
  const int step = secondsPerHitPoint(getRecoverHP());
  // A clock behind `hpTime` counts as no time passed, so healing never takes points away.
  const int elapsed = std::max(secondsBetween(myHero.hpTime, clockSecond()), 0);
  const int regained = std::min(elapsed / step, myHero.maxhp - myHero.hp);
  if (regained == 0) return elapsed;

  myHero.hp += regained;
  // Moves on by whole steps only, so the remainder counts towards the next point. With a step of 2
  // and 7 seconds elapsed, 3 points are regained, `hpTime` advances by 6 and 1 second is returned.
  myHero.hpTime = isFullHP() ? 0 : myHero.hpTime + regained * step;
  announceHitPoints();
  return isFullHP() ? 0 : elapsed - regained * step;
}

int HeroMgr::getHeroLastTime() {
  // Heals first, so that the wounds and the leftover seconds belong to the same moment. With 10
  // points missing, a step of 2 and 1 second already counted, 19 seconds remain.
  const int elapsed = onProcHeroHP();
  if (myHero.hp >= myHero.maxhp || getRecoverHP() <= 0) return 0;
  const int64_t wounds = int64_t{myHero.maxhp} - myHero.hp;
  return std::max(saturate(wounds * secondsPerHitPoint(getRecoverHP()) - elapsed), 0);
}

int HeroMgr::getRecoverHP() const {
  const SoldierInfo* row = soldierRow(myHero.heroid);
  return row ? row->recoverhp : 0;
}

int HeroMgr::getFillHeroHPGems() {
  // Rounds up: a started gem's worth of seconds costs a whole gem.
  return saturate((int64_t{getHeroLastTime()} + kSecondsPerGem - 1) / kSecondsPerGem);
}

bool HeroMgr::fastHeroHP() {
  // Taken before the hero is healed, because the server is told how many seconds were skipped.
  const int secondsLeft = getHeroLastTime();
  if (secondsLeft <= 0) return true;
  int missing = 0;
  if (LogicInfo::getSingleton()->pay(MONEY_GEM, getFillHeroHPGems(), missing) != RESULT_OK) return false;

  myHero.hp = myHero.maxhp;
  myHero.hpTime = 0;
  announceHitPoints();
  HttpClient::getSingleton()->fastHeroHP(secondsLeft);
  return true;
}

void HeroMgr::onBeginAttack() {
  attackexp = 0;
  herohpoff = 0;
  heroDropped = false;
}

int HeroMgr::countWarExp(int stars, int myTownhall, int otherTownhall) const {
  constexpr float kAllStars = 3;
  const SoldierInfo* row = soldierRow(myHero.heroid);
  if (!heroDropped || !row || !canLevelUp()) return 0;
  const float factor = experienceFactor(myTownhall - otherTownhall);
  // The stars scale the reward in thirds: a base of 90, a factor of 2 and two stars give 90 × 2 ×
  // 2 / 3 = 120.
  return wholePart(static_cast<float>(row->baseexp) * factor * static_cast<float>(stars) / kAllStars);
}

bool LogicInfo::isHero(int soldierId) { return isHeroId(soldierId); }

int LogicInfo::getHeroLastTime() { return HeroMgr::getSingleton()->getHeroLastTime(); }

void LogicInfo::selectHero(int heroid) {
  HeroMgr::getSingleton()->myHero.heroid = heroid;
  HttpClient::getSingleton()->selectHero(heroid);
}

}  // namespace kesh
