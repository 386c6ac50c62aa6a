// The native methods of BridgeTest. What they learn goes back over the bridge, as a local notification.

#include <jni.h>

#include "Utils/platform/CAppPlatform.h"
#include "Utils/platform/CDevice.h"
#include "Utils/platform/InPurchase.h"
#include "Utils/ui/TextInputDialog.h"
#include "engine/io/PropertyList.h"

namespace {

CAppPlatform& platform() { return *CAppPlatform::sharedAppPlatform(); }

// The notification's number is the text's length in bytes, for example 6 for "online".
void report(const std::string& text) { CAppPlatform::fireNotification(static_cast<int>(text.size()), text); }

}  // namespace

extern "C" {

JNIEXPORT void JNICALL Java_BridgeTest_reportDevice(JNIEnv*, jclass) {
  report(CDevice::sharedDevice()->macAddress());
  report(CDevice::sharedDevice()->getDeviceModel());
  report(std::to_string(platform().getElapsedRealtime()));
  report(platform().connectedToNet() ? "online" : "offline");
}

// The purchase is consumed only once the payment has succeeded. The callback captures nothing, so
// it may run after this method has returned.
JNIEXPORT void JNICALL Java_BridgeTest_buy(JNIEnv*, jclass) {
  InPurchase::sharedInPurchase()->makePayment("gems.small", [](const std::string& product, bool success) {
    if (success) platform().consumePurchase(product);
  });
}

JNIEXPORT void JNICALL Java_BridgeTest_askForText(JNIEnv*, jclass) {
  TextInputDialog dialog;
  // Five characters that take 9 bytes in UTF-8 but 6 units in a Java string, where the last one
  // needs a surrogate pair.
  dialog.text = "Zoë \U0001F3F0";
  dialog.maxLength = 12;
  showTextFieldInputDialogJNI(dialog, report);
}

JNIEXPORT void JNICALL Java_BridgeTest_logEvents(JNIEnv*, jclass) {
  engine::Dictionary details;
  details.set("stars", 3);
  details.set("troops", engine::Array{});
  platform().logFlurryEvent("raid", &details);
  platform().logMobileAppEvent("purchase", 1.5f);
}

JNIEXPORT void JNICALL Java_BridgeTest_callWhatFails(JNIEnv*, jclass) {
  platform().showTapJoyOfferswall();
  platform().setInputMode(0);
  // The brackets make an empty name visible: two of them give "[][]".
  report("[" + platform().getAppName() + "][" + platform().getBundleId() + "]");
}

// The calls share one native method, so local references they leave behind would pile up until it
// returns. The exit has to come last.
JNIEXPORT void JNICALL Java_BridgeTest_callOftenThenExit(JNIEnv*, jclass) {
  for (int i = 0; i < 100; ++i) {
    platform().loadConfig();
    platform().updateNewVersion("https://example.org/");
  }
  CAppPlatform::exit();
}

}  // extern "C"
