/*
 * Handles the game state's life cycle: creation, pause, resume, exit and the reset before a
 * restart. A pause settles the army and play time and stamps the clock; the next resume measures
 * the absence from that stamp. A reset empties the state in place, since the singleton lives on,
 * and then registers it for replies again. The saved player, the ranking request, the tutorial
 * step and time formatting are handled here too.
 */
#include "kesh/state/LogicInfo.h"

#include <chrono>
#include <thread>
#include <utility>

#include "Utils/codec/Url.h"
#include "engine/core/Singleton.h"
#include "engine/io/Preferences.h"
#include "helpers/TextHelpers.h"
#include "kesh/data/AchievementInfo.h"
#include "kesh/data/ExperienceLevels.h"
#include "kesh/net/ClanMgr.h"
#include "kesh/net/HttpClient.h"
#include "kesh/state/Arithmetic.h"
#include "kesh/world/PlayerScene.h"

namespace kesh {
namespace {

constexpr const char* kUidSetting = "uid";
constexpr const char* kNameSetting = "uname";

}  // namespace

LogicInfo* LogicInfo::getSingleton() {
  static engine::Singleton<LogicInfo> instance;
  return &instance.get([] { return new LogicInfo; });
}

LogicInfo::LogicInfo() {
  initInPurchase();

  // Loaded now, so that they are there for the first reply.
  TownhallLevelInfo::getSingleton();
  ExperienceLevels::getSingleton();
  AchievementInfo::getSingleton();

  HttpClient::getSingleton()->addListener(this);

  auto& preferences = engine::preferences();
  savedUid = preferences.getInt(kUidSetting);
  // The name is stored URL-encoded, so this must mirror the encoding in saveUser.
  savedName = UrlDecode(preferences.getString(kNameSetting));
}

void LogicInfo::saveUser() {
  savedUid = myInfo.uid;
  savedName = myInfo.name;

  auto& preferences = engine::preferences();
  preferences.setInt(kUidSetting, savedUid);
  preferences.setString(kNameSetting, UrlEncode(savedName));
  preferences.flush();
}

bool LogicInfo::savedActionsWait() { return HttpClient::getSingleton()->loadState == HttpClient::LOAD_PENDING; }

void LogicInfo::onPause() {
  pausing = true;
  // Dismissal comes before the queues are stamped and uploaded, so that the army goes up without
  // those troops. It is skipped while saved actions wait, because the army known here may be out
  // of date.
  if (!savedActionsWait()) dismissUnfitTroops();
  onRefurbishAllBarrackTime();

  const int now = clockSecond();
  // Reports only the stretch since the last resume: resumed at 100 and paused at 160, it adds 60
  // seconds. Nothing is reported before the first resume or when the clock has not advanced.
  if (resumed && now > resumeTime) HttpClient::getSingleton()->updUserGameTime(now - resumeTime);
  if (clearTouchFunc_) clearTouchFunc_();

  wasPaused = true;
  pauseTime = now;
  PlayerScene::getSingleton()->onProcPushMsg();
  pausing = false;
}

void LogicInfo::onResume() {
  resumeTime = clockSecond();
  resumed = true;
  if (pauseTime > 0) awayTime = secondsBetween(pauseTime, resumeTime);
  HttpClient::getSingleton()->keeplive(false);
  // The exchange clears the flag, so one click is offered once. An offer already waiting under
  // this key keeps its value.
  if (std::exchange(adClickPending, false)) asyncViews.try_emplace(kAsyncGemsEarned, chartboostClickGems);
}

void LogicInfo::onExit() {
  abandonAttack();
  // Gives the network thread a moment to pick the report up.
  std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

void LogicInfo::resetAll() {
  versionChecked = false;
  keepAliveOn = false;
  pausing = false;
  deviceLoginSent = false;
  loginDone = false;
  infoSoldierId = 0;
  HttpClient::getSingleton()->reset();

  // Nodes are marked before they are erased, because a reset may happen inside a delivery that is
  // still walking the list.
  for (auto& node : listeners_) node.removed = true;
  eraseRemovedListeners();

  auto* scene = PlayerScene::getSingleton();
  scene->setBuildUI(nullptr, nullptr, nullptr);
  scene->selectListeners.clear();
  // The replay ends before the scenes are emptied, while its objects still exist.
  if (replaying) stopReplay();
  clearMyScene();
  clearOtherScene();

  achievementTypes.clear();
  defenseLogs.clear();
  attackLogs.clear();
  defenseLogAwaited = false;
  attackLogAwaited = false;
  rankAwaited = false;
  ClanMgr::getSingleton()->clear();
  // Done last, since this object must hear the replies to the new login.
  HttpClient::getSingleton()->addListener(this);
}

void LogicInfo::setClearTouchFunc(std::function<void()> clearTouch) { clearTouchFunc_ = std::move(clearTouch); }

void LogicInfo::requestRank() {
  // Its rows are appended, so a second request on the way would double them.
  if (rankAwaited) return;
  rankAwaited = true;
  rankUsers.clear();
  HttpClient::getSingleton()->requestRank();
}

void LogicInfo::chgZYVal(int value) {
  if (value == guideValue) return;
  // Stored before the request goes out; repeating the same step sends nothing.
  guideValue = value;
  HttpClient::getSingleton()->updZYVal(value);
}

// Shows the largest unit that is not zero and those below it, dropping seconds once there are
// days: 90061 gives "1d 1h 1m". Zeros in between stay, so 3600 gives "1h 0m 0s".
std::string LogicInfo::countLastTimeString(int seconds) {
  const int d = seconds / kSecondsPerDay;
  const int h = seconds % kSecondsPerDay / kSecondsPerHour;
  const int m = seconds % kSecondsPerHour / kSecondsPerMinute;
  const int s = seconds % kSecondsPerMinute;
  if (d > 0) return formatString("%dd %dh %dm", d, h, m);
  if (h > 0) return formatString("%dh %dm %ds", h, m, s);
  if (m > 0) return formatString("%dm %ds", m, s);
  return formatString("%ds", s);
}

}  // namespace kesh
