/*
 * Loads the hero-skill table, delays the effects of casts and sells training for gems. useSkill
 * plays the cast at once and queues its effect, which onIdle hands to applySkill when the delay
 * has run out. Queue entries hold bare pointers to the caster and to the table row, so both must
 * outlive them or the queue must be emptied first. Training changes the hero's record and the gems
 * locally, then tells the server.
 */
#include "kesh/battle/SkillMgr.h"

#include <algorithm>
#include <cstdint>
#include <string_view>
#include <utility>

#include "engine/core/Singleton.h"
#include "form/MessageUI.h"
#include "kesh/battle/Person.h"
#include "kesh/net/HttpClient.h"
#include "kesh/state/Arithmetic.h"
#include "kesh/state/HeroMgr.h"
#include "kesh/state/LogicInfo.h"

namespace kesh {
namespace {

constexpr int kOpenSlots = 8;
constexpr int kTopLevel = 10;

// Ties each numeric column to its field and to the range that its value is clamped to. A new
// numeric column needs a field in SkillInfo and an entry here; onLoadEnd does the rest.
constexpr NumberColumn<SkillInfo> kNumberColumns[] = {
    {"skillid", &SkillInfo::skillid, kAmountRange},   {"needlevel", &SkillInfo::needlevel, kMeasureRange},
    {"per", &SkillInfo::per, kMagnitudeRange},        {"per_begin", &SkillInfo::per_begin, kMagnitudeRange},
    {"att_layer", &SkillInfo::att_layer, kCodeRange}, {"att_type", &SkillInfo::att_type, kCodeRange},
    {"eff_layer", &SkillInfo::eff_layer, kCodeRange}, {"eff_type", &SkillInfo::eff_type, kCodeRange},
    {"cd", &SkillInfo::cd, kMagnitudeRange},          {"bvalue1", &SkillInfo::bvalue1, kEffectRange},
    {"bvalue2", &SkillInfo::bvalue2, kEffectRange},   {"btime1", &SkillInfo::btime1, kMagnitudeRange},
    {"delay", &SkillInfo::delay, kMagnitudeRange},    {"maxlevel", &SkillInfo::maxlevel, kMeasureRange},
    {"upexp", &SkillInfo::upexp, kAmountRange},       {"needexp", &SkillInfo::needexp, kAmountRange},
    {"costgem", &SkillInfo::costgem, kAmountRange},
};

constexpr std::pair<std::string_view, std::string SkillInfo::*> kTextColumns[] = {
    {"name", &SkillInfo::name},
    {"info", &SkillInfo::info},
    {"att_name", &SkillInfo::att_name},
    {"eff_name", &SkillInfo::eff_name},
};

/// Where the hero's record keeps the skill's level and experience.
constexpr int slotOf(int skillId) { return kindOf(skillId) % 10000 - 1; }

/// The experience that the own hero lacks for the skill's next level.
int missingExperience(const SkillInfo& skill) {
  const int slot = slotOf(skill.skillid);
  if (slot < 0 || slot >= HeroInfo::kSkillKinds) return 0;
  return std::max(skill.needexp - HeroMgr::getSingleton()->myHero.bskillexp[slot], 0);
}

}  // namespace

SkillMgr* SkillMgr::getSingleton() {
  static engine::Singleton<SkillMgr> instance;
  return &instance.get([] { return new SkillMgr; });
}

SkillMgr::SkillMgr() {
  // Has to be set before load, which chooses by it where to read the table from.
  readFromWritable = true;
  load("heroskill.cfg");
}

void SkillMgr::init() { openSlotCount = kOpenSlots; }

void SkillMgr::onLoadEnd() {
  // Row 0 holds the column names.
  for (int row = 1; row < getHeight(); ++row) {
    SkillInfo skill;
    for (const auto& [column, field, range] : kNumberColumns) skill.*field = getInt(column, row, range);
    for (const auto& [column, field] : kTextColumns) skill.*field = get(column, row);
    // The table cannot hold a comma.
    std::ranges::replace(skill.info, '^', ',');
    skills_.add(getInt("skillid", row, kAmountRange), std::move(skill));
  }
}

void SkillMgr::onRelease() {
  // Queued casts point into skills_, so they go before the rows do, also when the table is loaded
  // anew.
  clearPending();
  skills_.clear();
}

void SkillMgr::useSkill(Person* person, int skillId) {
  const SkillInfo* skill = getNode(skillId);
  if (!person || !skill) return;
  LogicInfo::getSingleton()->onAddCtrl_UseSkill(person->battleIndex, skillId);
  if (person->state != PersonState::Skill) person->chgState(PersonState::Skill);
  showCast(*person, *skill);
  pendingList_.push_back({person, skill, skill->delay});
}

void SkillMgr::onIdle(int ms) {
  for (auto pending = pendingList_.begin(); pending != pendingList_.end();) {
    // With a delay of 300 and ticks of 100, the time left falls to 200 and then 100, and the third
    // tick applies the effect. A delay of 0 takes effect on the next tick.
    if (pending->timeLeft > ms) {
      // Takes the time off the current entry, then moves on to the next one.
      pending++->timeLeft -= ms;
      continue;
    }
    applySkill(*pending->person, *pending->skillInfo);
    pending = pendingList_.erase(pending);
  }
}

void SkillMgr::addTalent(Person* person, int skillId) const {
  if (const SkillInfo* talent = getNode(skillId)) person->addTalent(talent->bvalue1, talent->bvalue2, talent->btime1);
}

bool SkillMgr::canLevelUp(int skillId) const {
  const SkillInfo* skill = getNode(skillId);
  return skill && HeroMgr::getSingleton()->getHeroLevel() >= skill->needlevel;
}

int SkillMgr::getSkillTrainExp(int skillId) const {
  const SkillInfo* skill = getNode(skillId);
  return skill ? skill->upexp : 0;
}

int SkillMgr::getSkillTrainGem(int skillId) const {
  const SkillInfo* skill = getNode(skillId);
  return skill ? skill->costgem : 0;
}

int SkillMgr::getSkillTotalTrainGem(int skillId) const {
  const SkillInfo* skill = getNode(skillId);
  if (!skill || skill->upexp <= 0) return 0;
  // Multiplies before dividing, in 64 bits, so that neither the fraction of a step is lost early
  // nor the product overflows. With 600 experience missing, 50 a step and 3 gems a step, the price
  // is 3 * 600 / 50 = 36. The result is rounded down: 620 missing costs 37, not 37.2.
  return saturate(int64_t{skill->costgem} * missingExperience(*skill) / skill->upexp);
}

int SkillMgr::upgradeSkill(int& missingGems, int skillId, int mode) {
  HeroInfo& hero = HeroMgr::getSingleton()->myHero;
  const SkillInfo* skill = getNode(skillId);
  const int slot = slotOf(skillId);
  // Slots count from 0, so this admits one more than are open. The skill form never offers that one.
  if (slot < 0 || slot > openSlotCount || hero.bskill[slot] >= kTopLevel || !skill || skill->upexp <= 0) return 0;

  // Every other mode counts as a single step.
  const bool wholeLevel = mode == kTrainToNextLevel;
  const int price = wholeLevel ? getSkillTotalTrainGem(skillId) : skill->costgem;
  const int gain = wholeLevel ? missingExperience(*skill) : skill->upexp;
  LogicInfo* logic = LogicInfo::getSingleton();
  if (const int gems = logic->getMoney(MONEY_GEM); gems < price) {
    missingGems = shortfall(price, gems);
    MessageUI::show(MESSAGE_NO_GEM, {}, {});
    return RESULT_NOGEM;
  }

  logic->chgGem(-price);
  hero.bskillexp[slot] += gain;
  // One call raises the level by one at most, and what is left over counts towards the next: 90
  // experience plus a gain of 25, with 100 needed, gives a new level and 15 experience.
  if (hero.bskillexp[slot] >= skill->needexp) {
    hero.bskillexp[slot] -= skill->needexp;
    ++hero.bskill[slot];
  }
  HttpClient::getSingleton()->upgradeSkill(slot, mode);
  return gain;
}

bool SkillMgr::chgSkill3(int skillId) {
  // Stores the new skill and compares the old one, so choosing the same skill again sends nothing
  // to the server.
  if (std::exchange(HeroMgr::getSingleton()->myHero.skill3, skillId) != skillId) {
    HttpClient::getSingleton()->chgSkill3(skillId);
  }
  return true;
}

}  // namespace kesh
