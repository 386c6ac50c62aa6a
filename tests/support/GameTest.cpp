/*
 * Puts the test in the server's place: JSON replies go straight into the HTTP client, and what the
 * game sends, posts and opens is kept for the test to take. A login is the user reply, one reply
 * per plot and a closing "initok", after which the traffic it caused is dropped. The rig works on
 * the game's singletons, so it hooks its recorder in on construction and unhooks it on
 * destruction. The take methods hand over what has gathered since their last call, so a test
 * empties them before the step it wants to watch.
 */
#include "support/GameTest.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "helpers/Json.h"
#include "helpers/ServerClock.h"
#include "helpers/TextHelpers.h"
#include "kesh/data/BuildingMgr.h"
#include "kesh/net/HttpClient.h"
#include "kesh/shell/GuideMgr.h"
#include "kesh/world/PlayerScene.h"
#include "kesh/world/buildings/Building.h"
#include "support/Tables.h"

namespace support {
namespace {

using kesh::HttpClient;
using kesh::PlayerScene;

// One layout serves all the boxes. Its font and frame names must be those that addMessageBoxes
// registers.
constexpr const char* kMessageBox = R"(
  <layout><layer w="960" h="640">
    <label member="Title" font="box.fnt"/> <ttf member="Message"/> <label member="Gem" font="box.fnt"/>
    <label member="Time" font="box.fnt"/>
    <button member="BtnOK" frame="box.png" x="400" y="200" callback="menuOKCallback"/>
    <button member="BtnGem" frame="box.png" x="600" y="200" callback="menuGemCallback"/>
    <button member="BtnCancel" frame="box.png" x="200" y="200" callback="menuCloseCallback"/>
  </layer></layout>)";

std::string between(const std::string& text, std::size_t first, std::size_t end) {
  return text.substr(first, end - first);
}

std::string describe(const engine::HttpCall& call) {
  constexpr std::string_view kEndOfSession = "zlib=1&";
  const std::string endpoint = between(call.url, call.url.rfind('/') + 1, call.url.rfind(".php"));
  // rfind gives npos, the largest value, for an absent counter, so min cuts at the first one
  // present, and with neither the text runs to the end of the body. A body ending in
  // "zlib=1&ctrl=3&systime=5", sent to ".../mailctrl.php", becomes "mailctrl ctrl=3".
  const std::size_t counters = std::min(call.body.rfind("&systime="), call.body.rfind("&msgnums="));
  return endpoint + ' ' + between(call.body, call.body.find(kEndOfSession) + kEndOfSession.size(), counters);
}

}  // namespace

Plots starterBase(const Plots& more) {
  Plots base = {
      {.bid = 20101, .x = 40, .y = 40, .gold = 1000, .oil = 1000},
      {.bid = 20601, .x = 30, .y = 30, .gold = 1000},
      {.bid = 20401, .x = 30, .y = 40, .oil = 1000},
      {20201, 20, 20},
      {20201, 20, 26},
      {20501, 40, 24},
      {30201, 50, 30},
      {30101, 54, 54},
  };
  base.insert(base.end(), more.begin(), more.end());
  return base;
}

void addMessageBoxes(EngineRig& rig) {
  rig.addFont("box.fnt");
  rig.addFrames({"box.png"});
  for (const char* box : {"box_0", "box_1", "box_2", "box_3", "box_4", "box_5", "beattack"}) {
    rig.content.write(formatString("ccb/message_%s.ccbi", box), kMessageBox);
  }
}

GameRig::GameRig() : logic(*kesh::LogicInfo::getSingleton()) {
  installDefaultTables();
  addMessageBoxes(*this);
  setServerTime(0);
  logic.addListener(&recorder_);
  logic.msgKind = kNoBox;
}

GameRig::~GameRig() {
  // The listener list points at a member of this rig, so the entry has to go before the member
  // dies.
  logic.removeListener(&recorder_);
  HttpClient::getSingleton()->clearRequestList();
}

void GameRig::reply(const Json::Value& value) { HttpClient::getSingleton()->procCtrl(value); }

void GameRig::reply(std::string_view json) { reply(kesh::parseJson(json).value()); }

void GameRig::login(const Plots& base) {
  beginLogin(base);
  finishLogin();
}

void GameRig::beginLogin(const Plots& base) {
  // The first login reports a fixed second. A later one repeats the current server time, so that
  // it does not set the clock back.
  const int now = logic.firstLoginDone ? static_cast<int>(getServerSeconds()) : kLoginSecond;
  reply(formatString(R"({"cid": "userinfo", "uid": %d, "sessionid": 424242, "handle": "h", "uname": "Ada",
                         "curtime": %d, "curlevel": 1, "cup": 100, "gem": %d, "zyvalue": 999})",
                     kUid, now, kGems));
  sendPlots("building", base);
  kesh::GuideMgr::getSingleton()->step = logic.guideValue;
}

void GameRig::finishLogin() {
  reply(R"({"cid": "initok"})");
  // Requests go first: answering them runs frames, which can post further notifications for the
  // next line to drop.
  takeRequests();
  takeNotifications();
}

void GameRig::showBase() {
  PlayerScene::getSingleton()->init(960, 640);
  takeRequests();
  takeNotifications();
}

void GameRig::sendOtherBase(const Plots& base) {
  reply(formatString(R"({"cid": "otheruser", "uid": %d, "uname": "Bert", "curlevel": 3, "cup": 120})", kOtherUid));
  sendPlots("otherbuilding", base);
}

void GameRig::sendPlots(const char* cid, const Plots& base) {
  for (const Plot& plot : base) {
    Json::Value building;
    building["cid"] = cid;
    building["bid"] = plot.bid;
    // Plots count cells from 0, the reply from 1: x = 40 goes out as 41.
    building["x"] = plot.x + 1;
    building["y"] = plot.y + 1;
    building["state"] = plot.state;
    building["curtime"] = static_cast<int>(getServerSeconds());
    building["lasttime"] = plot.secondsLeft;
    building["currestime"] = plot.producedSeconds;
    building["storegold"] = plot.gold;
    building["storeoil"] = plot.oil;
    // A building that is not in its normal state gets the capacities of the id below it: 20102
    // under work takes the row of 20101. Without such a row, or for a collector, the reply has no
    // capacity fields.
    const int inService = plot.state == kesh::BUILDSTATE_NORMAL ? plot.bid : plot.bid - 1;
    const auto* row = kesh::BuildingMgr::getSingleton()->getBuildingInfo(inService);
    if (row && !kesh::isCollector(plot.bid)) {
      building["maxstoregold"] = row->MaxStoredGold;
      building["maxstoreoil"] = row->MaxStoredElixir;
    }
    reply(building);
  }
}

kesh::Building& GameRig::building(int buildingId) {
  kesh::Building* found = PlayerScene::getSingleton()->findBuilding(buildingId);
  if (!found) throw std::out_of_range("the scene has no building " + std::to_string(buildingId));
  return *found;
}

void GameRig::passSeconds(int seconds) {
  for (int second = 0; second < seconds; ++second) {
    // The clock moves before the tick, so that the scene already sees the new second.
    clock.advanceMs(kMsPerSecond);
    PlayerScene::getSingleton()->onIdle(kMsPerSecond);
  }
}

std::vector<std::string> GameRig::takeRequests() {
  auto* client = HttpClient::getSingleton();
  // Each round answers one request, runs a frame to deliver the answer, and lets the client send
  // what it still has queued. The frames last 0 s, so the clock stands still.
  for (frame(0); transport.unanswered() > 0; client->onIdle()) {
    transport.respond("{}");
    frame(0);
  }
  std::vector<std::string> requests;
  while (requestsTaken_ < transport.calls.size()) requests.push_back(describe(transport.calls[requestsTaken_++]));
  return requests;
}

std::vector<int> GameRig::takeNotifications() { return std::exchange(recorder_.ids, {}); }

// There is one slot, not a list: of several boxes since the last call, only the latest kind is
// left.
int GameRig::takeBox() { return std::exchange(logic.msgKind, kNoBox); }

bool GameRig::Recorder::onNotify(int id, const void* data) {
  ids.push_back(id);
  // Only the pointer is kept, so it can be read only as long as the sender's data lives.
  rig.lastNotifyData = data;
  return true;
}

}  // namespace support
