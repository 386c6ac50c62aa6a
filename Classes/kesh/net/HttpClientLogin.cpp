#include <locale>

#include "Utils/platform/CAppPlatform.h"
#include "Utils/platform/CDevice.h"
#include "kesh/data/CSVMgr.h"
#include "kesh/data/ResConfig.h"
#include "kesh/net/Endpoints.h"
#include "kesh/net/HttpClient.h"
#include "kesh/net/Params.h"
#include "kesh/state/LogicInfo.h"

namespace kesh {
namespace {

constexpr int kSoftwareVersion = 1401260;

Params appVersion(int ctrl) {
  CAppPlatform& app = *CAppPlatform::sharedAppPlatform();
  return Params(ctrl).encoded("boundid", app.getBundleId()).encoded("ver", app.getBundleVersion());
}

std::string deviceId() { return CDevice::sharedDevice()->uniqueDeviceIdentifier(); }

}  // namespace

void HttpClient::reg() {
  discardStrandedActions();
  login();
}

void HttpClient::login() {
  givenUp_ = false;
  // A login that no saved actions wait for brings the server's state, and the game shows that from then on: the
  // actions that a lost connection left behind are given up along with what they had changed on screen. Sent at a
  // later start, they would change the base again behind the player's back.
  if (loadState != LOAD_PENDING) discardStrandedActions();
  if (LogicInfo::getSingleton()->versionChecked) {
    loginWithDeviceID();
  } else {
    checkVer3();
  }
}

void HttpClient::checkVer() { post(endpoint::kVersion, appVersion(2), Anonymous); }

void HttpClient::checkVer3() {
  // Only the alternative art set has its campaign table replaced by the server.
  const bool withCampaign = isArtSetOne();
  Params params = appVersion(withCampaign ? 8 : 7);
  const int tables = withCampaign ? CSVMgr::kTableCount : CSVMgr::kPve;
  for (int table = 0; table < tables; ++table) params.entry("ver", table, CSVMgr::getSingleton()->versions[table]);
  post(endpoint::kVersion, params);
}

void HttpClient::loginWithDeviceID() {
  LogicInfo& state = *LogicInfo::getSingleton();
  if (!state.versionChecked) return;
  const std::string macDigest = CDevice::sharedDevice()->md5MacAddress();
  post(endpoint::kUser,
       Params(15).verbatim("deviceid", deviceId()).add("uid", state.savedUid).verbatim("olddevice", macDigest),
       Anonymous);
  state.deviceLoginSent = true;
}

void HttpClient::loginWithUserPlatform(int upid, std::string_view upuid, std::optional<std::string_view> upuname) {
  if (!LogicInfo::getSingleton()->versionChecked) return;
  Params params = Params(9).add("upid", upid).encoded("upuid", upuid);
  if (upuname) params.encoded("upuname", *upuname);
  post(endpoint::kUser, params, Anonymous);
}

void HttpClient::checkUserCenterBind(std::string_view uname) {
  post(endpoint::kUser, Params(11).encoded("uname", uname), Persist);
}

void HttpClient::rebindGameCenter(std::string_view uname, int uid) {
  post(endpoint::kUser, Params(13).encoded("uname", uname).add("uid", uid).verbatim("deviceid", deviceId()), Persist);
}

void HttpClient::updUserInfo() {
  const Params facts = Params(9)
                           .encoded("devicever", CDevice::sharedDevice()->getDeviceModel())
                           .encoded("clientver", CAppPlatform::sharedAppPlatform()->getBundleId())
                           .encoded("deviceinfo", "unknow")
                           .add("softver", kSoftwareVersion);
  post(endpoint::kPlayer, facts, Persist | Droppable);
}

void HttpClient::updRegistrationID(std::string_view id) {
  if (!id.empty()) post(endpoint::kPlayer, Params(11).encoded("registration_id", id));
}

void HttpClient::updPushDeviceID(std::string_view id) { updRegistrationID(id); }

void HttpClient::updDeviceToken(std::string_view token) {
  if (token.empty()) return;
  std::string plain(token);
  std::erase_if(plain, [](char c) { return !std::isalnum(c, std::locale::classic()); });
  post(endpoint::kPlayer, Params(12).verbatim("device_token", plain));
}

void HttpClient::keeplive(bool dropOnFail) {
  if (LogicInfo::getSingleton()->keepAliveOn) post(endpoint::kKeepAlive, Params(1), dropOnFail ? Droppable : Plain);
}

}  // namespace kesh
