#include "HelloWorld.h"
#include "kesh/net/HttpClient.h"
#include "kesh/state/LogicInfo.h"
#include "kesh/world/PlayerScene.h"

namespace kesh {

void LogicInfo::updateUserName(std::string_view name) {
  HttpClient::getSingleton()->upddateUserName(name);
  myInfo.name = name;
  saveUser();
  onNotify(NOTIFY_USER_INFO);
}

void LogicInfo::onGetDeviceUserName(std::string_view account, std::string_view userName) {
  platformUserId = account;
  platformUserName = userName;
  if (!PlayerScene::getSingleton()->gameWorld || !deviceLoginSent) return;
  bindChecked = false;
  checkUserCenterBind();
}

void LogicInfo::checkUserCenterBind() {
  if (bindChecked || platformUserId.empty()) return;
  HttpClient::getSingleton()->checkUserCenterBind(platformUserId);
  bindChecked = true;
}

void LogicInfo::rebindGameCenter(bool toBound) {
  const bool switchPlayer = toBound && accountUid != 0;
  // This player's army, with what the barracks form holds, goes up ahead of the request that hands the device to
  // another: sent after it, and again after the next login, it could reach the other player.
  if (switchPlayer) uploadArmy();
  HttpClient::getSingleton()->rebindGameCenter(platformUserId, switchPlayer ? accountUid : savedUid);
  if (switchPlayer) HelloWorld::showEx();
}

}  // namespace kesh
