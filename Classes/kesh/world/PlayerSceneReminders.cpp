/*
 * Schedules the notifications that call the player back to the base: one for each building that
 * keeps a worker busy, and one for the moment at which the troop camps are full. `onProcPushMsg`
 * starts it all and does nothing outside normal mode. For the camps, the queues of all barracks
 * are merged into one timeline, and troop space is added along it until the capacity is reached.
 */
#include <algorithm>
#include <cstdint>
#include <list>
#include <optional>
#include <string>
#include <vector>

#include "Utils/platform/CAppPlatform.h"
#include "helpers/TextHelpers.h"
#include "kesh/data/BuildingInfo.h"
#include "kesh/data/PersonMgr.h"
#include "kesh/state/Arithmetic.h"
#include "kesh/state/LogicInfo.h"
#include "kesh/world/PlayerScene.h"
#include "kesh/world/buildings/Building.h"

namespace kesh {
namespace {

constexpr std::size_t kLongestText = 127;

/// Never in the middle of a UTF-8 character, which the platform would refuse.
std::string cutToFit(std::string text) {
  if (text.size() <= kLongestText) return text;
  // Counted in bytes. If a three-byte character fills bytes 126 to 128, byte 127 is a continuation
  // byte, so the cut steps back to 126 and drops the whole character.
  std::size_t length = kLongestText;
  while (length > 0 && (static_cast<unsigned char>(text[length]) & 0xC0) == 0x80) --length;
  return text.substr(0, length);
}

std::string completionText(const Building& building) {
  const int level = levelOf(building.record->bid);
  return cutToFit(level == 1 ? localText("building_build_complete", building.info.Name)
                             : localText("building_upgrade_complete", building.info.Name, level));
}

struct TrainedTroop {
  int seconds = 0;
  int space = 0;
};

/// Every queued troop with the moment at which it is ready, in the order of those moments.
std::vector<TrainedTroop> trainingPlan(const LogicInfo& state) {
  std::vector<TrainedTroop> plan;
  for (const auto& [id, queue] : state.myBarracks) {
    std::optional<int> seconds;
    for (const BarrackSoldierInfo& entry : queue.soldiers) {
      const SoldierInfo* row = PersonMgr::getSingleton()->getSoldierInfo(entry.soldierId);
      for (int i = 0; i < entry.nums; ++i) {
        // Barracks train side by side, so each queue counts from now. Its first troop needs only
        // the rest of the running timer, each later one its own time on top: `lastTime` 20 and two
        // troops of 30 seconds give 20 and 50.
        seconds = seconds ? saturate(int64_t{*seconds} + entry.trainTime) : std::max(queue.lastTime, 0);
        plan.push_back({*seconds, row ? row->HousingSpace : 0});
      }
    }
  }
  std::ranges::sort(plan, {}, &TrainedTroop::seconds);
  return plan;
}

/// 0 when the camps are full already, or will not fill before the queues run dry.
int secondsUntilCampsAreFull(const LogicInfo& state) {
  int used = 0;
  int capacity = 0;
  LogicInfo::countTroopSpace(state.myTroophousings, used, capacity);
  if (used >= capacity) return 0;
  for (const TrainedTroop& troop : trainingPlan(state)) {
    addSaturating(used, troop.space);
    if (used >= capacity) return troop.seconds;
  }
  return 0;
}

}  // namespace

void PlayerScene::onProcPushMsg() {
  const LogicInfo* state = LogicInfo::getSingleton();
  if (!state->isNormalMode()) return;
  for (const auto& building : buildings) {
    if (building->isEmptyHP() || !building->record || !building->record->occupiesWorker()) continue;
    CAppPlatform::fireNotification(building->timeLeft, completionText(*building));
  }
  if (const int seconds = secondsUntilCampsAreFull(*state); seconds > 0) {
    CAppPlatform::fireNotification(seconds, localText("soldier_troops_full"));
  }
}

}  // namespace kesh
