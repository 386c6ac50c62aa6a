#include "form/MessageUI.h"
#include "helpers/TextHelpers.h"
#include "kesh/net/ClanMgr.h"
#include "kesh/state/LogicInfo.h"

namespace kesh {
namespace {

constexpr const char* kAccountProvider = "Google Mail";

/// Three notifications need an answer from the player, whichever forms are open.
void showBoxFor(int id, const LogicInfo& logic) {
  switch (id) {
    case NOTIFY_NET_DISCONNECT:
      MessageUI::show(MESSAGE_DISCONNECTED, "Disconnected",
                      "Unable to connect to the network. Try again in a place with a better signal.", PENDING_NONE);
      break;
    case NOTIFY_ACCOUNT_NEW:
      MessageUI::show(MESSAGE_ACCOUNT_NEW, localText("new_user_login_title", kAccountProvider),
                      localText("new_user_login_message", kAccountProvider));
      break;
    case NOTIFY_ACCOUNT_CHG:
      MessageUI::show(MESSAGE_ACCOUNT_CHANGE, localText("user_login_change_title", kAccountProvider),
                      localText("user_login_change_message", logic.accountName, logic.accountBaseLevel));
      break;
    default:
      break;
  }
}

/// A list that is complete, or a request that the network dropped, is no longer on its way.
void forgetAnsweredRequests(int id, LogicInfo& logic) {
  const bool dropped = id == NOTIFY_NET_DISCONNECT;
  if (dropped || id == NOTIFY_DEFENSE_LOG) logic.defenseLogAwaited = false;
  if (dropped || id == NOTIFY_ATTACK_LOG) logic.attackLogAwaited = false;
  if (dropped || id == NOTIFY_RANK_LIST) logic.rankAwaited = false;
  if (dropped) ClanMgr::getSingleton()->forgetAwaitedList();
}

}  // namespace

void LogicInfo::addListener(NotifyListener* listener) {
  removeListener(listener);
  listeners_.push_back({listener});
}

void LogicInfo::removeListener(NotifyListener* listener) {
  for (auto& node : listeners_) {
    if (node.listener == listener) node.removed = true;
  }
  eraseRemovedListeners();
}

void LogicInfo::eraseRemovedListeners() {
  if (deliveryDepth_ == 0) std::erase_if(listeners_, [](const ListenerNode& node) { return node.removed; });
}

void LogicInfo::onNotify(int id, const void* data) {
  forgetAnsweredRequests(id, *this);
  ++deliveryDepth_;
  // A list's end stays where it is, so a listener that is added meanwhile hears this notification too.
  for (const auto& node : listeners_) {
    if (!node.removed && !node.listener->onNotify(id, data)) break;
  }
  --deliveryDepth_;
  eraseRemovedListeners();
  showBoxFor(id, *this);
}

void LogicInfo::onNotifyLoading(float progress) {
  loadingProgress = progress;
  onNotify(NOTIFY_LOADING);
}

}  // namespace kesh
