/*
 * Passes platform calls on to the objects that serve them: the director and images, the running
 * application, the player's state, purchases or the text dialog. Nothing is stored here; whether
 * the game already runs is read from the current application.
 */
#include "NativeEntry.h"

#include "GameApplication.h"
#include "Utils/platform/CAppPlatform.h"
#include "Utils/platform/InPurchase.h"
#include "Utils/ui/TextInputDialog.h"
#include "engine/app/Director.h"
#include "engine/core/NotificationCenter.h"
#include "kesh/shell/ImgMgr.h"
#include "kesh/state/LogicInfo.h"

namespace native {

void init(int width, int height) {
  // A current application means that the game was launched before. The context comes back first,
  // then the images are reloaded into it, and listeners hear of the return last.
  if (engine::Application::current()) {
    engine::director().restoreContext();
    kesh::ImgMgr::getSingleton()->reloadAllImage();
    engine::notificationCenter().post("event_come_to_foreground");
    return;
  }
  engine::director().view().setFrameSize({width, height});
  // It lives until the process ends.
  (new GameApplication)->run();
}

void loadConfig() { CAppPlatform::sharedAppPlatform()->loadConfig(); }

void applicationWillTerminate() {
  // Without a running application the call does nothing.
  if (GameApplication* application = GameApplication::current()) application->willTerminate();
}

void getAdsFreeGems(int gems) { kesh::LogicInfo::getSingleton()->requestAdsGem(gems); }

void getChartBoostClickGem() { CAppPlatform::sharedAppPlatform()->getChartBoostClickGems(); }

void paymentResult(const std::string& productId, bool success) {
  // The product must be set first, since completedPurchase() is given only the outcome.
  InPurchase::sharedInPurchase()->productId = productId;
  InPurchase::sharedInPurchase()->completedPurchase(success);
}

void rateAppOption(bool yes) { CAppPlatform::sharedAppPlatform()->rateAppOption(yes); }

void registerServerPush(const std::string& token) { CAppPlatform::sharedAppPlatform()->registerServerPush(token); }

void setTextInputFieldResult(const std::string& text) { deliverTextInputResult(text); }

}  // namespace native
