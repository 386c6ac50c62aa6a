/*
 * Answers the calls that the game makes to its platform, by name. Some are only logged, some open
 * a dialog or change the list of purchases, and the rest are looked up as facts about the device.
 * A purchase is stored before the game hears of it and stays stored until the game consumes it, so
 * one that was interrupted can be reported again. The device id and the purchases are kept as
 * files in the writable folder.
 */
#include "desktop/host/DesktopPlatform.h"

#include <algorithm>
#include <chrono>
#include <random>
#include <sstream>

#include "NativeEntry.h"
#include "engine/Engine.h"

namespace desktop {
namespace {

using engine::PlatformValue;

constexpr std::string_view kOnlyLogged[] = {
    "cancelAllNotifications", "displayFlurryAds",  "fireNotification",
    "logFlurryEvent",         "logMobileAppEvent", "rateApp",
    "requestTapjoyConnect",   "showChartBoostAds", "showFlurryVideoAds",
    "showTapJoyOfferswall",   "updateNewVersion",
};

constexpr char kDeviceIdFile[] = "device-id";
constexpr char kPurchasesFile[] = "store-purchases";

std::string inDataFolder(const char* name) { return engine::files().getWritablePath() + name; }

// A missing file and an empty one are treated alike: 32 new hexadecimal digits are drawn and
// saved, and later starts read the same id back.
std::string loadOrMakeDeviceId() {
  std::string id = engine::files().read(inDataFolder(kDeviceIdFile)).value_or("");
  if (!id.empty()) return id;
  std::random_device entropy;
  while (id.size() < 32) id += "0123456789abcdef"[entropy() % 16];
  engine::replaceFile(inDataFolder(kDeviceIdFile), id);
  return id;
}

// An argument holds one type at a time, so at most one of the tests in the loop matches it. A name
// with the arguments "gold", 3 and true is logged as: name "gold" 3 true.
void logCall(std::string_view name, std::span<const PlatformValue> arguments) {
  std::string line(name);
  const auto quoted = [](const std::string& text) { return '"' + text + '"'; };
  for (const PlatformValue& argument : arguments) {
    if (const auto* text = std::get_if<std::string>(&argument)) line += ' ' + quoted(*text);
    if (const auto* number = std::get_if<std::int32_t>(&argument)) line += ' ' + std::to_string(*number);
    if (const auto* number = std::get_if<float>(&argument)) line += ' ' + std::to_string(*number);
    if (const auto* flag = std::get_if<bool>(&argument)) line += *flag ? " true" : " false";
    if (const auto* entries = std::get_if<engine::TextMap>(&argument)) {
      std::string map;
      for (const auto& [key, value] : *entries) map += (map.empty() ? "" : ", ") + quoted(key) + ": " + quoted(value);
      line += " {" + map + '}';
    }
  }
  engine::log("platform: %s", line.c_str());
}

}  // namespace

DesktopPlatform::DesktopPlatform() : deviceId_(loadOrMakeDeviceId()) {
  // One product stands on each line, as saveUnconsumed writes them. Without the file the set
  // starts empty.
  std::istringstream products(engine::files().read(inDataFolder(kPurchasesFile)).value_or(""));
  for (std::string product; std::getline(products, product);) unconsumed_.insert(product);
}

std::optional<PlatformValue> DesktopPlatform::call(const engine::PlatformMethod& method,
                                                   std::span<const PlatformValue> arguments) {
  const std::string_view name = method.name;
  // The argument must exist and be a string: the index is not checked, and another type throws
  // std::bad_variant_access.
  const auto text = [&](std::size_t index) { return std::get<std::string>(arguments[index]); };

  if (std::ranges::find(kOnlyLogged, name) != std::end(kOnlyLogged)) {
    logCall(name, arguments);
  } else if (name == "showTextInputFieldDialog") {
    TextDialog::open(text(0), text(1), std::get<std::int32_t>(arguments.back()), native::setTextInputFieldResult);
  } else if (name == "paymentPurchase") {
    offerPurchase(text(0));
  } else if (name == "resumePurchase") {
    resumePurchases();
  } else if (name == "consumePurchase") {
    unconsumed_.erase(text(0));
    saveUnconsumed();
  } else if (name == "exit") {
    // Only sets a flag, which wasAskedToExit reports, so the call itself returns normally.
    askedToExit_ = true;
  } else if (name != "initConfig") {  // No service here needs the configuration, and its keys stay out of the log.
    // A name that fact does not know either gives nullopt, which differs from the empty value that
    // handled calls return below.
    return fact(name);
  }
  return PlatformValue();
}

std::optional<PlatformValue> DesktopPlatform::fact(std::string_view method) const {
  using namespace std::chrono;
  using namespace std::string_literals;
  if (method == "getPackageName") return "com.ashgrove.tovra"s;
  if (method == "getPackageVersion") return std::string(TOVRA_VERSION);
  if (method == "getAppName") return "Tovra"s;
  if (method == "getGmailName") return ""s;
  if (method == "getDeviceId") return deviceId_;
  if (method == "getDeviceModel") return "Linux desktop"s;
  if (method == "getMacAddress") return "02:00:00:00:00:00"s;
  if (method == "connectedToNetwork") return true;
  // Milliseconds of a steady clock, as text. Setting the system time does not move it, but its
  // starting point is arbitrary, so only differences between two readings mean something.
  if (method == "getRealtime") {
    return std::to_string(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
  }
  return std::nullopt;
}

Dialog* DesktopPlatform::openDialog() {
  const auto& dialogs = engine::director().overlay().getChildren();
  // The last child is the one on top. The cast gives null when that child is not a Dialog.
  return dialogs.empty() ? nullptr : dynamic_cast<Dialog*>(dialogs.back().get());
}

void DesktopPlatform::offerPurchase(const std::string& product) {
  StoreDialog::open(product, [this, product](bool confirmed) {
    if (confirmed) {
      // Stored before the game is told, because the game may answer with consumePurchase. In the
      // other order that call would find nothing to erase, and the product would then stay in the
      // set and be reported again. A refused purchase is reported without being stored.
      unconsumed_.insert(product);
      saveUnconsumed();
    }
    native::paymentResult(product, confirmed);
  });
}

void DesktopPlatform::resumePurchases() const {
  for (const std::string& product : unconsumed_) {
    // Posted instead of called, since consumePurchase erases from the set that this loop is
    // walking through. By the time a posted call runs the product may have been consumed, hence
    // the second look.
    engine::postToMainThread([this, product] {
      if (unconsumed_.contains(product)) native::paymentResult(product, true);
    });
  }
}

// Writes the whole set anew each time, so a consumed product disappears from the file as well.
void DesktopPlatform::saveUnconsumed() const {
  std::string lines;
  for (const std::string& product : unconsumed_) lines += product + '\n';
  engine::replaceFile(inDataFolder(kPurchasesFile), lines);
}

}  // namespace desktop
