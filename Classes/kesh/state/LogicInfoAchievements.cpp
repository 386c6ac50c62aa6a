/*
 * Tracks achievement progress and claimed stars, and turns experience into levels. Finished
 * buildings, cleared obstacles and ended wars raise achievementVals, and onAchievementChg then
 * notifies the listeners. The star count selects the node of the next tier, whose val is the
 * target for that progress. A claim sends the request, then raises the star count and pays
 * experience and gems locally within the same call.
 */
#include <algorithm>
#include <utility>

#include "helpers/Utilities.h"
#include "kesh/data/AchievementInfo.h"
#include "kesh/data/ExperienceLevels.h"
#include "kesh/net/HttpClient.h"
#include "kesh/shell/SoundMgr.h"
#include "kesh/state/Arithmetic.h"
#include "kesh/state/LogicInfo.h"

namespace kesh {
namespace {

/// The achievements that count the highest level of a building kind.
constexpr std::pair<BuildingKind, AchievementType> kLevelAchievements[] = {
    {BUILDING_GOLDSTORAGE, ACHIEVEMENT_GOLD_STORAGE},
    {BUILDING_TOWNHALL, ACHIEVEMENT_TOWN_HALL},
    {BUILDING_BARRACK, ACHIEVEMENT_BARRACKS},
    {BUILDING_CLANCASTLE, ACHIEVEMENT_CLAN_CASTLE},
};

bool isAchievementType(int type) { return type >= 0 && type < kAchievementTypeCount; }

}  // namespace

// One gain can cross several levels, with the remainder carried over. If the levels need 100 and
// then 120, 90 exp plus 150 makes 240, which leaves 140 after the first level and 20 after the
// second.
void LogicInfo::addExp(int amount) {
  const auto needed = [this] { return ExperienceLevels::getSingleton()->getCurExp(myInfo.level); };
  addSaturating(myInfo.exp, amount);
  // A level without a row is the last.
  while (needed() > 0 && myInfo.exp >= needed()) {
    SoundMgr::getSingleton()->playEffect("levelup.mp3");
    // Must come before the level changes, because needed() looks up the current level on every
    // call.
    myInfo.exp -= needed();
    myInfo.level += 1;
    onNotify(NOTIFY_LEVEL_UP);
  }
  SoundMgr::getSingleton()->playEffect("getexp.mp3");
}

int LogicInfo::getAchievementVal(int type) const { return isAchievementType(type) ? achievementVals[type] : -1; }

int LogicInfo::getAchievementStar(int type) const { return isAchievementType(type) ? achievementStars[type] : -1; }

// Stars already claimed double as the index of the next tier. Null means an unknown type, whose
// star count reads as -1, or that no tier is left.
const AchievementNode* LogicInfo::getCurAchievementNode(int type) const {
  const int stars = getAchievementStar(type);
  if (stars < 0 || stars >= kIdsPerKind) return nullptr;
  return AchievementInfo::getSingleton()->getNode(achievementNodeId(type, stars));
}

// Not capped at 1: a value of 15 against a target of 10 gives 1.5. A non-null node also proves
// that type is a valid index into achievementVals.
float LogicInfo::getAchievementPro(int type) const {
  const AchievementNode* next = getCurAchievementNode(type);
  if (!next) return 0;
  return next->val > 0 ? static_cast<float>(achievementVals[type]) / static_cast<float>(next->val) : 1;
}

bool LogicInfo::canRequireAchievementAward(int type) const {
  const AchievementNode* next = getCurAchievementNode(type);
  return next && achievementVals[type] >= next->val;
}

void LogicInfo::requireAchievementAward(int type) {
  if (!canRequireAchievementAward(type)) return;
  // Fetched before the star goes up, since the same lookup afterwards would give the next tier's
  // award.
  const AchievementNode& award = *getCurAchievementNode(type);
  HttpClient::getSingleton()->requireAchievementAward(getAchievementString(type));
  UpgradeAchievementStar(type);
  addExp(award.exp);
  chgGem(award.gem);
  onNotify(NOTIFY_USER_INFO);
  onNotify(NOTIFY_ACHIEVEMENT_CHG);
}

void LogicInfo::UpgradeAchievementStar(int type) {
  if (isAchievementType(type)) addSaturating(achievementStars[type], 1);
}

int LogicInfo::countAchievementNums() const {
  int claimable = 0;
  for (int type = 0; type < kListedAchievementTypes; ++type) {
    if (type != ACHIEVEMENT_CLAN_CASTLE && canRequireAchievementAward(type)) ++claimable;
  }
  return claimable;
}

void LogicInfo::onAchievementChg() {
  onNotify(NOTIFY_ACHIEVEMENT);
  if (countAchievementNums() > 0) onNotify(NOTIFY_ACHIEVEMENT_CHG);
}

// Keeps the highest level reached, so another building of the same kind at an equal or lower level
// changes nothing and notifies nobody.
void LogicInfo::onAchievement_BuildingComplete(int buildingId) {
  for (const auto& [kind, type] : kLevelAchievements) {
    if (kind != kindOf(buildingId) || achievementVals[type] >= levelOf(buildingId)) continue;
    achievementVals[type] = levelOf(buildingId);
    onAchievementChg();
  }
}

void LogicInfo::onAchievement_RemoveOtherOK() {
  addSaturating(achievementVals[ACHIEVEMENT_OBSTACLES], 1);
  onAchievementChg();
}

void LogicInfo::onAchievement_WarEnd(bool won, int walls, int townhalls, int workers, int mortars, int gold, int oil,
                                     int cup) {
  addSaturating(achievementVals[ACHIEVEMENT_ATTACKS_WON], won ? 1 : 0);
  addSaturating(achievementVals[ACHIEVEMENT_WALLS_DESTROYED], walls);
  addSaturating(achievementVals[ACHIEVEMENT_TOWN_HALLS_DESTROYED], townhalls);
  addSaturating(achievementVals[ACHIEVEMENT_HUTS_DESTROYED], workers);
  addSaturating(achievementVals[ACHIEVEMENT_MORTARS_DESTROYED], mortars);
  addSaturating(achievementVals[ACHIEVEMENT_GOLD_LOOTED], gold);
  addSaturating(achievementVals[ACHIEVEMENT_ELIXIR_LOOTED], oil);
  // A peak rather than a sum: losing cups later doesn't lower it.
  achievementVals[ACHIEVEMENT_TROPHIES] = std::max(achievementVals[ACHIEVEMENT_TROPHIES], cup);
  onAchievementChg();
}

}  // namespace kesh
