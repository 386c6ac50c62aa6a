// The barracks played at random, with a check after every new start that the server holds the troops that it was paid
// for, and the money that the game shows.

#include <array>
#include <functional>
#include <iostream>
#include <random>
#include <sstream>

#include "driver/Locator.h"
#include "driver/Player.h"
#include "kesh/data/BuildingMgr.h"
#include "kesh/data/PersonMgr.h"
#include "kesh/state/LogicInfo.h"
#include "kesh/world/PlayerScene.h"
#include "kesh/world/buildings/Building.h"

namespace driver {
namespace {

using desktop::Failure;

constexpr int kFirstKind = 101;
constexpr int kLastKind = 110;
/// The kinds that the drill trains: the first items of the barracks form.
constexpr int kTrainedKinds = 3;
/// Research raises the troops of its kind that are housed already, which were paid for at the price of the level
/// below, so the drill researches only the kinds that it does not train, whose troops it values at their level.
constexpr int kFirstResearchedKind = kFirstKind + kTrainedKinds;
/// Above this the game starts anew on its return.
constexpr float kLongestShortAbsence = 59;

/// Troops of a kind in the own camps and queues, by the game's count.
std::int64_t armyOf(int kind) {
  const kesh::LogicInfo& game = *kesh::LogicInfo::getSingleton();
  std::int64_t troops = 0;
  for (const auto& [id, camp] : game.myTroophousings) {
    for (const auto& entry : camp.soldiers) troops += entry.soldierId / 100 == kind ? entry.nums : 0;
  }
  for (const auto& [id, queue] : game.myBarracks) {
    for (const auto& entry : queue.soldiers) troops += entry.soldierId / 100 == kind ? int{entry.nums} : 0;
  }
  return troops;
}

std::array<std::int64_t, 3> gameMoney() {
  const kesh::UserInfo& player = kesh::LogicInfo::getSingleton()->myInfo;
  return {int{player.gem}, int{player.gold}, int{player.oil}};
}

constexpr const char* kMoneyNames[] = {"gems", "gold", "elixir"};

constexpr int kBarracksKind = 302;
constexpr int kLaboratoryKind = 303;

/// The position among the barracks, in the order of the scene's list, of the first one that is being upgraded, or
/// else of the first one that can be; -1 for none.
int barracksForUpgrade() {
  int index = 0;
  int upgradable = -1;
  for (const auto& building : kesh::PlayerScene::getSingleton()->buildings) {
    if (building->kind() != kBarracksKind) continue;
    if (building->record && building->record->state == kesh::BUILDSTATE_UPGRADING) return index;
    if (upgradable < 0 && building->isComplete() &&
        kesh::BuildingMgr::getSingleton()->getBuildingInfo(building->buildingId + 1)) {
      upgradable = index;
    }
    ++index;
  }
  return upgradable;
}

/// The position of the first barracks that is not being upgraded.
int workingBarracks() {
  int index = 0;
  for (const auto& building : kesh::PlayerScene::getSingleton()->buildings) {
    if (building->kind() != kBarracksKind) continue;
    if (building->isComplete()) return index;
    ++index;
  }
  throw Failure("every barracks is being upgraded");
}

kesh::Building& barracksAt(int index) {
  for (const auto& building : kesh::PlayerScene::getSingleton()->buildings) {
    if (building->kind() == kBarracksKind && index-- == 0) return *building;
  }
  throw Failure("there is no such barracks");
}

}  // namespace

/// What one step of the drill does; a step that ends the game returns false.
struct Player::DrillMove {
  std::uint32_t weight;
  bool (Player::*act)(std::mt19937& random);
};

void Player::drillBarracks(Arguments arguments) {
  static constexpr DrillMove kMoves[] = {
      {8, &Player::drillQueue}, {3, &Player::drillTakeOut}, {2, &Player::drillOtherBarracks},
      {6, &Player::drillWait},  {3, &Player::drillPause},   {4, &Player::drillPauseWhileTraining},
      {3, &Player::drillClose}, {2, &Player::drillFinish},  {2, &Player::drillUpgrade},
      {1, &Player::drillKill},  {1, &Player::drillQuit},    {4, &Player::drillResearch},
      {1, &Player::drillStore},
  };
  const auto steps = static_cast<std::uint32_t>(std::stoul(arguments[0]));
  const bool restarted = variables_.erase("drill-restarted") > 0;
  std::string& done = variables_["drill-steps"];
  if (done.empty()) {
    std::cout << "The barracks drill takes " << steps << " steps with --seed " << run_.setup.seed << std::endl;
    drillAwaitBase();
    drillRemember();
  } else if (restarted) {
    drillAwaitBase();
    drillCheck();
  }
  if (done == "end") {
    variables_.erase("drill-steps");
    return;
  }

  std::uint32_t total = 0;
  for (const DrillMove& move : kMoves) total += move.weight;
  for (auto step = static_cast<std::uint32_t>(std::stoul('0' + done)); step < steps; ++step) {
    done = std::to_string(step + 1);
    std::seed_seq seeds{run_.setup.seed, step};
    std::mt19937 random(seeds);
    std::uint32_t roll = random() % total;
    const DrillMove* move = kMoves;
    for (; roll >= move->weight; ++move) roll -= move->weight;
    bool goesOn = true;
    try {
      goesOn = (this->*move->act)(random);
    } catch (const std::exception& failure) {
      throw Failure("step " + done + " of --seed " + std::to_string(run_.setup.seed) + ": " + failure.what());
    }
    if (!goesOn) drillRestart();
    drillAnswerTimeOut();
  }
  // Whatever the steps were, the drill ends with a new start and its check.
  done = "end";
  drillSettle(false);
  drillRestart();
}

void Player::drillRestart() {
  --next_;  // The next process takes this command up again.
  variables_["drill-restarted"] = "1";
  restart({});
}

// A long wait without a touch times the player out, and the game loads the base anew once the player answers.
void Player::drillAnswerTimeOut() {
  const std::string title = "MessageUI.Title";
  if (findNodes(title).empty() || evaluate({&title, 1}, stage(), variables_) != "Still there?") return;
  perform("tap MessageUI.BtnOK");
  drillAwaitBase();
  drillCheck();
}

void Player::drillAwaitBase() {
  perform("wait-for GameWorld");
  perform("wait-gone ChgScene");
  perform("wait 2");
  drillClaimGift();
  // A day away brings the offer of gem packs.
  perform("tap-if-shown GiftUI.closeBtn");
}

// A pack bought while the gift offer runs brings gems on each of the days that follow.
void Player::drillClaimGift() {
  if (findNodes("GiftUI.Claim").empty()) return;
  drillTally([&] {
    perform("tap GiftUI.Claim");
    perform("wait 0.5");
    perform("tap-if-shown MessageUI.BtnOK");
    perform("wait 0.5");
  });
}

std::int64_t Player::serverNumber(const std::string& name) {
  const std::string value = "server:" + name;
  return std::stoll(evaluate({&value, 1}, stage(), variables_));
}

void Player::drillRemember() {
  for (int kind = kFirstKind; kind <= kLastKind; ++kind) {
    variables_["drill-troops:" + std::to_string(kind)] =
        std::to_string(serverNumber("troops:" + std::to_string(kind)) + serverNumber("queued:" + std::to_string(kind)));
  }
  for (int currency = 0; currency < 3; ++currency) {
    variables_[std::string("drill-") + kMoneyNames[currency]] = std::to_string(serverNumber(kMoneyNames[currency]));
  }
  for (const char* name : kMoneyNames) variables_[std::string("drill-spent-") + name] = "0";
  variables_.erase("drill-army");
}

// The server has been paid, in each currency, for exactly the troops that it holds beyond those at the start, and
// the game shows the money that the server holds. Where the game had handed everything over before it ended, the
// server also holds the army that the game had then.
void Player::drillCheck() {
  const kesh::PersonMgr& rows = *kesh::PersonMgr::getSingleton();
  const kesh::LogicInfo& game = *kesh::LogicInfo::getSingleton();
  std::array<std::int64_t, 3> paid{};
  for (int currency = 0; currency < 3; ++currency) {
    paid[currency] = std::stoll(variables_[std::string("drill-spent-") + kMoneyNames[currency]]);
  }
  std::ostringstream found;
  const std::string army = variables_["drill-army"];
  std::istringstream handedOver(army);
  for (int kind = kFirstKind; kind <= kLastKind; ++kind) {
    const std::string id = std::to_string(kind);
    const std::int64_t troops = serverNumber("troops:" + id) + serverNumber("queued:" + id);
    const std::int64_t added = troops - std::stoll(variables_["drill-troops:" + id]);
    if (added != 0) {
      const kesh::SoldierInfo* row = rows.getSoldierInfo(game.getMySoldierLevel(kind * 100));
      if (!row) throw Failure("the server holds troops of kind " + id + ", which the game cannot train");
      paid[row->TrainingResource] += added * row->TrainingCost;
    }
    std::int64_t had = 0;
    if (!army.empty() && handedOver >> had && had != troops) {
      found << " the server holds " << troops << " troops of kind " << id << " where the game had " << had << ';';
    }
  }
  const std::array<std::int64_t, 3> shown = gameMoney();
  for (int currency = 0; currency < 3; ++currency) {
    const std::string name = kMoneyNames[currency];
    const std::int64_t held = serverNumber(name);
    const std::int64_t spent = std::stoll(variables_["drill-" + name]) - held;
    if (spent != paid[currency]) {
      found << " the server has taken " << spent << ' ' << name << " for troops, finishes and upgrades worth "
            << paid[currency] << ' ' << name << ';';
    }
    if (shown[currency] != held) {
      found << " the game shows " << shown[currency] << ' ' << name << " where the server holds " << held << ';';
    }
  }
  if (!found.str().empty()) throw Failure("after a new start (step " + variables_["drill-steps"] + "):" + found.str());
  variables_.erase("drill-army");
  if (run_.setup.verbose) {
    std::cout << "After step " << variables_["drill-steps"] << " the server holds what it was paid for"
              << (army.empty() ? "" : ", and the army that the game had") << std::endl;
  }
}

void Player::drillSettle(bool everythingSent) {
  // A queue that the open form has changed is the game's alone until the form closes or the app goes away.
  if (!everythingSent && !findNodes("BarrackUI").empty()) {
    variables_.erase("drill-army");
    return;
  }
  std::string army;
  for (int kind = kFirstKind; kind <= kLastKind; ++kind) army += std::to_string(armyOf(kind)) + ' ';
  variables_["drill-army"] = army;
}

void Player::drillSelect(int barracks) {
  drillSelect(barracksAt(barracks), "building:" + std::to_string(kBarracksKind) + "[" + std::to_string(barracks) + "]");
}

void Player::drillSelect(const kesh::Building& building, const std::string& place) {
  perform("look-at " + place);
  // A tap on the building that is selected already takes the selection away.
  for (int tries = 0; tries < 2 && kesh::PlayerScene::getSingleton()->curBuilding != &building; ++tries) {
    perform("tap " + place);
    perform("wait 0.5");
  }
}

void Player::drillOpenForm() {
  if (!findNodes("BarrackUI").empty()) return;
  drillSelect(workingBarracks());
  perform("tap MainUI.BtnTroops");
  perform("wait-for BarrackUI");
}

void Player::drillTally(const std::function<void()>& act, int currencies) {
  const std::array<std::int64_t, 3> before = gameMoney();
  act();
  const std::array<std::int64_t, 3> after = gameMoney();
  for (int currency = 0; currency < currencies; ++currency) {
    std::string& spent = variables_[std::string("drill-spent-") + kMoneyNames[currency]];
    spent = std::to_string(std::stoll(spent) + before[currency] - after[currency]);
  }
}

bool Player::drillQueue(std::mt19937& random) {
  drillOpenForm();
  const std::string item = "BarrackUI.SoldierView.SoldierItem[" + std::to_string(random() % kTrainedKinds) + "]";
  // Large batches fill the camps, and the queue then waits for room.
  constexpr int kBatches[] = {1, 2, 5, 12, 20};
  const std::string times = std::to_string(kBatches[random() % std::size(kBatches)]);
  drillTally([&] { perform("tap " + item + " " + times); });
  return true;
}

bool Player::drillTakeOut(std::mt19937& random) {
  drillOpenForm();
  const std::string items = "BarrackUI.TrainView.SoldierItem";
  const std::size_t shown = findNodes(items).size();
  if (shown == 0) return true;
  const std::string item = items + "[" + std::to_string(random() % shown) + "]";
  // An entry goes from the view with its last troop.
  for (std::uint32_t times = 1 + random() % 4; times > 0 && findNodes(items).size() == shown; --times) {
    perform("tap " + item);
  }
  return true;
}

bool Player::drillOtherBarracks(std::mt19937& random) {
  if (findNodes("BarrackUI").empty()) return true;
  perform(random() % 2 ? "tap BarrackUI.BtnNext" : "tap BarrackUI.BtnPrev");
  perform("wait 0.5");
  return true;
}

bool Player::drillWait(std::mt19937& random) {
  constexpr int kSeconds[] = {1, 3, 10, 25, 60, 150, 400};
  drillSettle(false);
  perform("wait " + std::to_string(kSeconds[random() % std::size(kSeconds)]));
  return true;
}

void Player::drillAway(float seconds) {
  if (run_.setup.verbose) std::cout << "Away for " << seconds << " s" << std::endl;
  // Going away sends every queue with its payments.
  drillSettle(true);
  stage().stayAway(seconds);
  if (seconds > kLongestShortAbsence) {
    drillAwaitBase();
    drillCheck();
  }
}

bool Player::drillPause(std::mt19937& random) {
  constexpr float kAbsences[] = {2, 5, 20, kLongestShortAbsence, 61, 300, 4000};
  drillAway(kAbsences[random() % std::size(kAbsences)]);
  return true;
}

// Away just after troops have come out into camps that the game has not sent yet, while the queue trains on.
bool Player::drillPauseWhileTraining(std::mt19937& random) {
  drillQueue(random);
  if (random() % 2 == 0) drillClose(random);
  perform("wait " + std::to_string(5 + random() % 40));
  return drillPause(random);
}

// Starts the upgrade of a barracks, which holds its queue, or lets a running one end while the game is away: a long
// absence brings the end near, a short one goes past it, and the game books the end on its return.
bool Player::drillUpgrade(std::mt19937& random) {
  const int barracks = barracksForUpgrade();
  if (barracks < 0) return true;
  if (barracksAt(barracks).timeLeft > 0) {
    const int nearTheEnd = 1 + static_cast<int>(random() % 30);
    if (const int left = barracksAt(barracks).timeLeft; left > nearTheEnd) drillAway(left - nearTheEnd);
    // The new start may have given the barracks another place in the list.
    if (const int upgrading = barracksForUpgrade(); upgrading >= 0) {
      const int left = barracksAt(upgrading).timeLeft;
      if (left > 0 && left < kLongestShortAbsence) {
        drillAway(left + 1 + static_cast<int>(random() % static_cast<unsigned>(kLongestShortAbsence - left)));
      }
    }
    return true;
  }
  drillClose(random);
  drillSelect(barracks);
  if (findNodes("MainUI.BtnUpgrade").empty()) return true;
  // Troops for the upgrade to hold.
  perform("tap MainUI.BtnTroops");
  perform("wait-for BarrackUI");
  const std::string item = "BarrackUI.SoldierView.SoldierItem[" + std::to_string(random() % kTrainedKinds) + "]";
  drillTally([&] { perform("tap " + item + " " + std::to_string(5 + random() % 16)); });
  drillClose(random);
  drillSelect(barracks);
  if (findNodes("MainUI.BtnUpgrade").empty()) return true;
  perform("tap MainUI.BtnUpgrade");
  perform("wait-for UpLevelUI");
  const std::string enabled = "enabled:UpLevelUI.BtnUpgrade";
  if (evaluate({&enabled, 1}, stage(), variables_) != "1") {
    perform("back");
    return true;
  }
  drillTally(
      [&] {
        perform("tap UpLevelUI.BtnUpgrade");
        // Short of elixir, the game offers the rest for gems.
        perform("tap-if-shown MessageUI.BtnGem");
        perform("wait 0.5");
      },
      3);
  perform("tap-if-shown MessageUI.BtnClose");
  return true;
}

bool Player::drillClose(std::mt19937&) {
  if (findNodes("BarrackUI").empty()) return true;
  perform("tap BarrackUI.Close");
  perform("wait 0.5");
  return true;
}

bool Player::drillFinish(std::mt19937&) {
  drillOpenForm();
  const std::string button = "BarrackUI.BtnFinishTrain";
  if (findNodes(button).empty() || !findNodes("MessageUI").empty()) return true;
  const std::string enabled = "enabled:" + button;
  if (evaluate({&enabled, 1}, stage(), variables_) != "1") return true;
  drillTally([&] { perform("tap " + button); });
  return true;
}

// Starts a research, finishes one for gems, or lets one end while the barracks form is open and holds troops that
// the server has not been told of.
bool Player::drillResearch(std::mt19937& random) {
  const kesh::LogicInfo& game = *kesh::LogicInfo::getSingleton();
  if (game.getCurUpgradeSoldier() < 0) return drillStartResearch(random);
  if (random() % 2 == 0) return drillFinishResearch(random);
  const int nearTheEnd = 5 + static_cast<int>(random() % 40);
  if (const int left = game.getResearchSeconds(); left > nearTheEnd) drillAway(static_cast<float>(left - nearTheEnd));
  drillQueue(random);
  perform("wait " + std::to_string(game.getResearchSeconds() + 3));
  // Whatever the end of the research sent must hold on its own.
  if (random() % 2 == 0) return drillKill(random);
  return true;
}

bool Player::drillOpenLab(std::mt19937& random) {
  drillClose(random);
  for (const auto& building : kesh::PlayerScene::getSingleton()->buildings) {
    if (building->kind() != kLaboratoryKind || !building->isComplete()) continue;
    drillSelect(*building, "building:" + std::to_string(kLaboratoryKind));
    if (findNodes("MainUI.BtnResearch").empty()) return false;
    perform("tap MainUI.BtnResearch");
    perform("wait-for LabUI");
    return true;
  }
  return false;
}

void Player::drillCloseLab() {
  perform("tap LabUI.Close");
  perform("wait-gone LabUI");
}

bool Player::drillStartResearch(std::mt19937& random) {
  const std::string kind = std::to_string(kFirstResearchedKind + random() % (kLastKind - kFirstResearchedKind + 1));
  if (!drillOpenLab(random)) return true;
  const std::string enabled = "enabled:LabUI.#" + kind;
  if (evaluate({&enabled, 1}, stage(), variables_) == "1") {
    perform("tap LabUI.#" + kind);
    perform("wait-for PlayerUpLevelUI");
    const std::string upgrade = "enabled:PlayerUpLevelUI.BtnUpgrade";
    if (evaluate({&upgrade, 1}, stage(), variables_) == "1") {
      drillTally(
          [&] {
            perform("tap PlayerUpLevelUI.BtnUpgrade");
            // Short of elixir, the game offers the rest for gems.
            perform("tap-if-shown MessageUI.BtnGem");
            perform("wait 0.5");
          },
          3);
      perform("tap-if-shown MessageUI.BtnClose");
    }
    perform("tap-if-shown PlayerUpLevelUI.Back");
  }
  drillCloseLab();
  return true;
}

bool Player::drillFinishResearch(std::mt19937& random) {
  if (!drillOpenLab(random)) return true;
  if (!findNodes("LabUI.BtnFinish").empty()) {
    drillTally([&] {
      perform("tap LabUI.BtnFinish");
      perform("wait 0.5");
    });
    perform("tap-if-shown MessageUI.BtnClose");
  }
  drillCloseLab();
  return true;
}

// Buys gems, or gives a purchase up in the store's dialog.
bool Player::drillStore(std::mt19937& random) {
  constexpr const char* kPacks[] = {"$1.99", "$3.99"};
  drillClose(random);
  perform("tap MainUI.BtnAddGems");
  perform("wait-for Shop");
  perform(std::string("tap Shop.\"") + kPacks[random() % std::size(kPacks)] + '"');
  perform("wait-for StoreDialog");
  if (random() % 4 == 0) {
    perform("tap StoreDialog.Cancel");
    perform("wait-for MessageUI");
    perform("wait 0.5");
    perform("tap MessageUI.BtnOK");
  } else {
    drillTally([&] {
      const std::int64_t gems = gameMoney()[0];
      perform("tap StoreDialog.Confirm");
      perform("wait-until game:gems > " + std::to_string(gems));
    });
    // One purchase at a time, each in a second of its own.
    perform("wait 1");
    drillClaimGift();
  }
  perform("tap-if-shown Shop.Close");
  perform("wait-gone Shop");
  return true;
}

bool Player::drillKill(std::mt19937&) {
  drillSettle(false);
  return false;
}

bool Player::drillQuit(std::mt19937&) {
  drillSettle(false);
  stage().host().terminate();
  return false;
}

}  // namespace driver
