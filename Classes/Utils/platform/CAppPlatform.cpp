/*
 * Forwards the game's requests to Java methods, found by class, name and JNI signature, and turns
 * their answers into C++ values. Many operations are a single such call. Others keep state around
 * it: the reward claim in LogicInfo, the number of rating prompts in the preferences and the push
 * token in this object.
 */
#include "Utils/platform/CAppPlatform.h"

#include <cstdlib>

#include "GameWorld.h"
#include "Utils/platform/CDevice.h"
#include "Utils/platform/JniUtils.h"
#include "engine/core/Log.h"
#include "engine/core/Singleton.h"
#include "engine/io/Preferences.h"
#include "form/Shop.h"
#include "helpers/Settings.h"
#include "kesh/net/HttpClient.h"
#include "kesh/state/LogicInfo.h"

using engine::askPlatform;
using engine::callPlatform;

namespace {

constexpr std::string_view kPlatformClass = "com/valto/common/AppPlatform";
constexpr const char* kAppId = "com.ashgrove.tovra";

// A JNI signature lists the argument types in brackets and the result type after them, V being
// none. It must fit both the Java method and the argument list given with the call, since the C++
// compiler checks neither.
constexpr std::string_view kTakesNothing = "()V";
constexpr std::string_view kTakesText = "(Ljava/lang/String;)V";
constexpr std::string_view kGivesText = "()Ljava/lang/String;";

// For methods of the platform object, which "getAppPlatform" supplies; staticMethod leaves that
// field out for those that need no object.
constexpr engine::PlatformMethod method(std::string_view name, std::string_view signature) {
  return {kPlatformClass, name, signature, "getAppPlatform"};
}

constexpr engine::PlatformMethod staticMethod(std::string_view name, std::string_view signature) {
  return {kPlatformClass, name, signature};
}

}  // namespace

CAppPlatform* CAppPlatform::sharedAppPlatform() {
  static engine::Singleton<CAppPlatform> instance;
  return &instance.get([] { return new CAppPlatform; });
}

void CAppPlatform::initPlatform() {}

void CAppPlatform::loadConfig() {
  engine::TextMap config = {
      {"APP_GAME_NAME", "qq5"},
      {"APP_ID", kAppId},
      {"DEVICE_ID", CDevice::sharedDevice()->uniqueDeviceIdentifier()},
      {"APP_STORE_URL", std::string("market://details?id=") + kAppId},
      {"SERVER_URL", gameServerUrl()},
  };
  // Appended after the fixed entries, so that a single call hands everything over.
  config.insert(config.end(), settings().serviceKeys.begin(), settings().serviceKeys.end());
  callPlatform({"com/valto/common/AppConfig", "initConfig", "(Ljava/util/HashMap;)V"}, {config});
  engine::log("config load end!");
}

void CAppPlatform::displayFlurryAds(const std::string& space) {
  if (callPlatform(method("displayFlurryAds", kTakesText), {space})) engine::log("Flurry init successed!");
}

void CAppPlatform::logFlurryEvent(const std::string& name, const engine::Dictionary* params) {
  callPlatform(method("logFlurryEvent", "(Ljava/lang/String;Ljava/util/HashMap;)V"),
               {name, JniUtils::toTextMap(params)});
}

void CAppPlatform::logMobileAppEvent(const std::string& name, float value) {
  callPlatform(method("logMobileAppEvent", "(Ljava/lang/String;F)V"), {name, value});
}

void CAppPlatform::showFlurryVideoAds() { callPlatform(method("showFlurryVideoAds", kTakesNothing)); }

void CAppPlatform::showChartBoostAds() { callPlatform(method("showChartBoostAds", kTakesNothing)); }

void CAppPlatform::requestTapjoyConnect() { callPlatform(method("requestTapjoyConnect", kTakesNothing)); }

void CAppPlatform::showTapJoyOfferswall() { callPlatform(method("showTapJoyOfferswall", kTakesNothing)); }

void CAppPlatform::getChartBoostClickGems() {
  kesh::LogicInfo& state = *kesh::LogicInfo::getSingleton();
  const GameWorld* world = GameWorld::current();
  // Tested from left to right, so that the world and its shop are known to exist before the page
  // is asked for.
  if (!state.freeGemResult || !world || !world->shop || world->shop->page() != kesh::SHOP_FREE_GEMS) return;
  state.requestChartboostClickGems();
  // Clearing this along with the claim stops a second call at the test above until the flag is set
  // again.
  state.freeGemResult = false;
  state.adClickPending = true;
  world->shop->refreshShopItem(Shop::kClickOffer);
}

void CAppPlatform::purchasePayment(const std::string& productId) {
  callPlatform(method("paymentPurchase", kTakesText), {productId});
}

void CAppPlatform::purchasesResume() { callPlatform(method("resumePurchase", kTakesNothing)); }

void CAppPlatform::consumePurchase(const std::string& productId) {
  callPlatform(method("consumePurchase", kTakesText), {productId});
}

void CAppPlatform::updateNewVersion(const std::string& url) {
  callPlatform(method("updateNewVersion", kTakesText), {url});
}

void CAppPlatform::rateApp() {
  constexpr int kMostPrompts = 2;
  const int prompts = engine::preferences().getInt(kRateAlertCountSetting);
  if (prompts >= kMostPrompts) return;
  callPlatform(method("rateApp", kTakesNothing));
  // Counted after the call and whatever its outcome: a stored 0 becomes 1, 1 becomes 2, and at 2
  // the method returns above.
  engine::preferences().setInt(kRateAlertCountSetting, prompts + 1);
}

void CAppPlatform::rateAppOption(bool yes) {
  // A refusal stores nothing, so an earlier yes stays.
  if (!yes) return;
  engine::preferences().setBool(kRateFreeGemsSetting, true);
  engine::preferences().flush();
}

void CAppPlatform::bindDeviceUserId() {
  const auto result = callPlatform(method("getGmailName", kGivesText));
  // Null both when the call gave no result and when it gave something other than text; the game
  // state then hears nothing.
  const std::string* account = result ? std::get_if<std::string>(&*result) : nullptr;
  if (!account) return;
  // The last "@" counts: "a@b@c" gives "a@b". Without one, rfind gives npos and the whole text is
  // kept.
  const std::string shortName = account->substr(0, account->rfind('@'));
  engine::log("user name %s", shortName.c_str());
  verifyLocalPlayer(*account, shortName);
}

void CAppPlatform::verifyLocalPlayer(const std::string& accountName, const std::string& shortName) {
  engine::log("%s", accountName.c_str());
  kesh::LogicInfo::getSingleton()->onGetDeviceUserName(accountName, shortName);
}

void CAppPlatform::registerServerPush(const std::string& token) {
  // The token lets its holder send to this device, so it stays out of the log.
  engine::log("server push token");
  pushToken = token;
  if (kesh::LogicInfo::getSingleton()->myInfo.uid > 0) kesh::HttpClient::getSingleton()->updPushDeviceID(token);
}

std::string CAppPlatform::getBundleId() { return askPlatform<std::string>(method("getPackageName", kGivesText)); }

std::string CAppPlatform::getBundleVersion() {
  // CHttpRequest puts this into its posts as "appVersion", which is therefore empty when the
  // platform method is missing.
  return askPlatform<std::string>(method("getPackageVersion", kGivesText));
}

std::string CAppPlatform::getAppName() { return askPlatform<std::string>(method("getAppName", kGivesText)); }

double CAppPlatform::getElapsedRealtime() {
  // The platform gives the time as text; strtod reads the empty text of a missing method as 0.
  return std::strtod(askPlatform<std::string>(staticMethod("getRealtime", kGivesText)).c_str(), nullptr);
}

bool CAppPlatform::connectedToNet() { return askPlatform<bool>(staticMethod("connectedToNetwork", "()Z")); }

void CAppPlatform::setInputMode(int mode) {
  callPlatform({"com/valto/engine/SurfaceView", "setInputType", "(I)V"}, {getInputMode(mode)});
}

int CAppPlatform::getInputMode(int) {
  // Android's text class, 1, plus its e-mail address variation, 32. The mode passed in has no
  // influence, so setInputMode sends 33 whatever it is given.
  constexpr int kEmailKeyboard = 33;
  return kEmailKeyboard;
}

void CAppPlatform::fireNotification(int seconds, const std::string& text) {
  callPlatform(staticMethod("fireNotification", "(ILjava/lang/String;)V"), {seconds, text});
}

void CAppPlatform::cancelAllNotifications() { callPlatform(staticMethod("cancelAllNotifications", kTakesNothing)); }

void CAppPlatform::exit() { callPlatform(staticMethod("exit", kTakesNothing)); }
