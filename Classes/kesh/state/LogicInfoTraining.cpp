#include <algorithm>
#include <cstdlib>
#include <utility>

#include "engine/scene/Sprite.h"
#include "kesh/net/HttpClient.h"
#include "kesh/shell/SoundMgr.h"
#include "kesh/state/Arithmetic.h"
#include "kesh/state/LogicInfo.h"
#include "kesh/state/Rows.h"
#include "kesh/world/buildings/Building.h"

namespace kesh {
namespace {

constexpr const char* kTrainedSound = "training_finished.m4a";
constexpr int kFreshTroopSoundIntervalMs = 200;
constexpr const char* kWaitingIcon = "ui_img_exc";

void upload(BarrackInfo& queue) { HttpClient::getSingleton()->updateBarrackInfo(queue); }

/// What the barracks form spent and refunded, one request per currency. The server charges for queued troops only
/// through these requests.
void sendPayments(const std::array<int, 3>& payments) {
  auto* client = HttpClient::getSingleton();
  for (const MoneyType currency : {MONEY_GEM, MONEY_GOLD, MONEY_OIL}) {
    const int total = payments[currency];
    std::array<int, 3> amounts{};
    amounts[currency] = std::abs(total);
    if (total < 0) client->subMoney(amounts[MONEY_GEM], amounts[MONEY_GOLD], amounts[MONEY_OIL]);
    if (total > 0) client->addMoney(amounts[MONEY_GEM], amounts[MONEY_GOLD], amounts[MONEY_OIL]);
  }
}

void showTimer(Building* barracks, int total, int left) {
  if (barracks) barracks->setTime(total, left);
}

void showWaiting(Building& barracks, const BarrackInfo& queue) {
  if (queue.soldiers.empty()) {
    if (barracks.statusIcon) barracks.statusIcon->setVisible(false);
  } else if (barracks.statusIconName != kWaitingIcon) {
    barracks.chgIconEx(kWaitingIcon);
  }
  barracks.setIcon(nullptr);
  barracks.setTime(queue.lastTime, 0);
}

/// Starts on the queue's first troop afresh.
void restartClock(BarrackInfo& queue) {
  queue.lastTime = queue.soldiers.empty() ? 0 : queue.soldiers.front().trainTime;
  queue.offTime = 0;
  queue.updateTime = clockSecond();
}

/// Takes the finished troop off the queue, and starts on the next.
void advanceToNextTroop(BarrackInfo& queue) {
  BarrackSoldierInfo& head = queue.soldiers.front();
  queue.lastTime = head.trainTime;
  head.nums -= 1;
  if (head.nums > 0) return;
  queue.soldiers.pop_front();
  if (!queue.soldiers.empty()) queue.lastTime = queue.soldiers.front().trainTime;
}

/// Pays for a troop of the form, or refunds one, and notes for the server what the balance really did: a refund that
/// the full storages cannot keep is lost, there as here.
void chargeForTroop(LogicInfo& logic, const SoldierInfo& row, int amount) {
  const int before = logic.getMoney(row.TrainingResource);
  logic.chgMoney(row.TrainingResource, amount);
  logic.barrackMoneyChg[row.TrainingResource] += logic.getMoney(row.TrainingResource) - before;
}

}  // namespace

int64_t BarrackInfo::secondsToFinish() const {
  int64_t seconds = lastTime;
  for (const auto& troops : soldiers) seconds += int64_t{troops.trainTime} * troops.nums;
  return soldiers.empty() ? seconds : seconds - soldiers.front().trainTime;
}

void LogicInfo::onAddBarrack(const UserBuildingInfo& record, const BuildingInfo& row) {
  const auto [entry, isNew] = myBarracks.try_emplace(record.barrackIndex);
  BarrackInfo& queue = entry->second;
  queue.barrackId = record.barrackIndex;
  queue.maxNums = row.HousingSpace;
  queue.upgrading = record.state == BUILDSTATE_UPGRADING;
  if (isNew) return;

  queue.updateTime = clockSecond();
  queue.waitForSpace = false;
  // A barracks that is booked again: its upgrade starts, ends or is cancelled, and the server must know its clock.
  queue.changed = true;
  uploadArmy();
}

BarrackInfo* LogicInfo::getBarrackInfo(int barrackId) {
  const auto found = myBarracks.find(barrackId);
  return found != myBarracks.end() ? &found->second : nullptr;
}

bool LogicInfo::isEmptyBarrack(int barrackId) const {
  const auto found = myBarracks.find(barrackId);
  return found != myBarracks.end() && found->second.soldiers.empty();
}

bool LogicInfo::canUpgradeBarrack(const Building& barracks) const {
  return barracks.record && isEmptyBarrack(barracks.record->barrackIndex);
}

bool LogicInfo::canRecruitSoldier(int soldierId, bool other) const {
  const SoldierInfo* row = soldierRow(soldierId);
  return row && (other ? otherInfo : myInfo).barrackLevel >= row->BarrackLevel;
}

ActionResult LogicInfo::addSoldier2Barrack(int barrackId, int soldierId) {
  BarrackInfo* queue = getBarrackInfo(barrackId);
  const SoldierInfo* row = soldierRow(soldierId);
  if (!queue || !row) return RESULT_FAIL;
  if (getMoney(row->TrainingResource) < row->TrainingCost) return RESULT_NOOIL;
  // The new troop may overshoot the capacity: it is the barracks form that makes the stricter test.
  if (spaceByRows(queue->soldiers) >= queue->maxNums) return RESULT_FAIL;

  chargeForTroop(*this, *row, -row->TrainingCost);
  queue->changed = true;

  if (const auto same = std::ranges::find(queue->soldiers, soldierId, &BarrackSoldierInfo::soldierId);
      same != queue->soldiers.end()) {
    same->nums += 1;
  } else {
    queue->soldiers.emplace_back(soldierId, row->TrainingTime, 1);
    if (queue->soldiers.size() == 1) restartClock(*queue);
  }
  refurbishSoldierNums();
  return RESULT_OK;
}

void LogicInfo::delSoldier2Barrack(int barrackId, int soldierId) {
  BarrackInfo* queue = getBarrackInfo(barrackId);
  const SoldierInfo* row = soldierRow(soldierId);
  if (!queue || !row) return;
  const auto troops = std::ranges::find(queue->soldiers, soldierId, &BarrackSoldierInfo::soldierId);
  if (troops == queue->soldiers.end()) return;

  chargeForTroop(*this, *row, row->TrainingCost);
  queue->changed = true;

  troops->nums -= 1;
  if (troops->nums <= 0) {
    const bool wasTraining = troops == queue->soldiers.begin();
    queue->soldiers.erase(troops);
    if (wasTraining) restartClock(*queue);
    if (queue->soldiers.empty()) queue->waitForSpace = false;
  }
  refurbishSoldierNums();
}

int LogicInfo::fastBarrack(BarrackInfo& queue, Building* barracks) {
  if (queue.barrackId < 0) return -1;
  if (const int missing = payGemsToSkip(queue.secondsToFinish()); missing > 0) return missing;
  onNotify(NOTIFY_USER_INFO);

  // With its clock set back to 1970, the tick finds the whole queue overdue.
  queue.lastTime = 0;
  queue.updateTime = 0;
  onRefurbishBarrackMs(queue.barrackId, barracks);
  // The server would go on training the queue that it holds, into camps that already have the troops.
  queue.changed = true;
  onRefurbishAllTroophousing();
  return 0;
}

void LogicInfo::onOpenBarrack() { barrackMoneyChg = {}; }

void LogicInfo::onCloseBarrack() { uploadArmy(); }

void LogicInfo::uploadArmy() {
  // Kept, camps, queues and payments, until the saved actions have gone up and the login has caught the queues up.
  if (savedActionsWait() || catchingUp_) return;
  // Taken first, so that the requests on the way find no payments held back.
  const std::array<int, 3> payments = std::exchange(barrackMoneyChg, {});
  // The army goes up whole or not at all. The server, training what it holds, cannot tell which camps the queues
  // filled in the meantime, nor in what order they filled them; a camp or a queue left behind would keep its troops
  // there as well as in what was sent, or lose them.
  // Until a login has brought them, the camps and queues are empty shells that would wipe the server's.
  const bool changed = std::ranges::any_of(myTroophousings, [](const auto& camp) { return camp.second.changed; }) ||
                       std::ranges::any_of(myBarracks, [](const auto& queue) { return queue.second.changed; });
  if (myArmyLoaded && changed) {
    for (auto& [id, camp] : myTroophousings) HttpClient::getSingleton()->updateTroophousingInfo(camp);
    for (auto& [id, queue] : myBarracks) upload(queue);
  }
  sendPayments(payments);
}

void LogicInfo::keepActionsApart() {
  for (auto& [id, camp] : myTroophousings) camp.changed = true;
  uploadArmy();
}

void LogicInfo::sendHeldPayments() {
  if (std::ranges::any_of(barrackMoneyChg, [](int total) { return total != 0; })) uploadArmy();
}

bool LogicInfo::onRefurbishBarrackMs(int barrackId, Building* barracks) {
  BarrackInfo* queue = getBarrackInfo(barrackId);
  if (!isNormalMode() || !queue) return false;

  const int now = clockSecond();
  if (keepsWaitingForRoom(*queue)) {
    if (barracks) showWaiting(*barracks, *queue);
    // The wait is no training time.
    queue->changed = true;
    queue->updateTime = now;
    return false;
  }
  if (queue->soldiers.empty()) {
    settleEmptyQueue(*queue, barracks);
    return false;
  }

  // A queue that holds troops is due to go up after every tick, whether a second passed or not: its clock runs.
  queue->changed = true;
  if (now <= queue->updateTime) return false;
  onRefurbishBarrack(barrackId, secondsBetween(queue->updateTime, now), barracks);
  queue->updateTime = now;
  return true;
}

bool LogicInfo::onRefurbishBarrack(int barrackId, int seconds, Building* barracks) {
  if (seconds <= 0) return false;
  BarrackInfo* queue = getBarrackInfo(barrackId);
  if (!queue) return true;
  if (queue->upgrading) return false;
  if (queue->soldiers.empty()) {
    settleEmptyQueue(*queue, barracks);
    return false;
  }

  queue->changed = true;
  while (!queue->soldiers.empty()) {
    const BarrackSoldierInfo& head = queue->soldiers.front();
    if (queue->lastTime > seconds) {
      queue->lastTime -= seconds;
      showTimer(barracks, head.trainTime, queue->lastTime);
      return true;
    }
    // A troop that waited for room comes out at once, without using time.
    const bool justFinished = queue->lastTime > 0;
    if (justFinished) seconds -= queue->lastTime;
    // It was paid for at the level that it was queued at, and comes out at the one that research has reached.
    if (!addSoldier(std::max(head.soldierId, getMySoldierLevel(head.soldierId)), barracks)) {
      holdForRoom(*queue);
      return false;
    }
    SoundMgr::getSingleton()->playEffect(kTrainedSound,
                                         justFinished ? kFreshTroopSoundIntervalMs : SoundMgr::kUsualIntervalMs);
    advanceToNextTroop(*queue);
  }
  showTimer(barracks, 0, 0);
  return true;
}

bool LogicInfo::keepsWaitingForRoom(BarrackInfo& queue) {
  if (!queue.waitForSpace) return false;
  const SoldierInfo* head = queue.soldiers.empty() ? nullptr : soldierRow(queue.soldiers.front().soldierId);
  if (hasRoomFor(head ? head->HousingSpace : 0)) queue.waitForSpace = false;
  return queue.waitForSpace;
}

void LogicInfo::holdForRoom(BarrackInfo& queue) {
  queue.waitForSpace = true;
  queue.lastTime = 0;
  // The server learns that the queue waits, behind the troops that filled the camps.
  uploadArmy();
}

void LogicInfo::settleEmptyQueue(BarrackInfo& queue, Building* barracks) {
  showTimer(barracks, 0, 0);
  // Once only: the upload clears the mark.
  if (queue.changed) onBarrackFinish();
}

void LogicInfo::onRefurbishAllBarrack() {
  if (savedActionsWait()) return;
  const int now = clockSecond();
  // A queue that waits for room would send the army while the queues after it have not caught up. The server takes a
  // queue sent under the time that it gave as caught up only once: sent again under that time, the queue would seem to
  // have trained from then on.
  catchingUp_ = true;
  for (auto& [id, queue] : myBarracks) onRefurbishBarrack(id, secondsBetween(queue.updateTime, now), nullptr);
  catchingUp_ = false;
  // Every queue goes up under the time that the login gave it, after the camps that it filled. The server takes that
  // upload, once, as the catch-up of the absence, by what it has trained out of the queue.
  uploadArmy();
  for (auto& [id, queue] : myBarracks) {
    queue.updateTime = now;
    queue.offTime = 0;
  }
}

void LogicInfo::onRefurbishAllBarrackTime() {
  if (savedActionsWait()) return;
  // At home the tick has trained every queue up to its last frame. Away from home the own barracks do not tick: a
  // queue with troops goes up under the second at which the base was left, and the server's clock trains it on from
  // there, through the pause as well.
  const bool ticking = isNormalMode();
  for (auto& [id, queue] : myBarracks) {
    if (ticking || queue.soldiers.empty()) queue.updateTime = clockSecond();
    queue.changed = true;
  }
  uploadArmy();
}

void LogicInfo::onBarrackFinish() {
  for (const auto& [id, camp] : myTroophousings) {
    if (camp.changed) SoundMgr::getSingleton()->playEffect(kTrainedSound);
  }
  uploadArmy();
}

}  // namespace kesh
