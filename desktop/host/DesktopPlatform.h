#pragma once

#include <set>
#include <string>

#include "desktop/host/Dialogs.h"
#include "engine/platform/Platform.h"

namespace desktop {

/// The platform layer of the desktop: device facts, a text dialog, and a store that charges nothing. Advertising,
/// rating and notifications are only logged.
class DesktopPlatform final : public engine::Platform {
 public:
  /// The writable folder must be set: the device id is kept there.
  DesktopPlatform();

  std::optional<engine::PlatformValue> call(const engine::PlatformMethod& method,
                                            std::span<const engine::PlatformValue> arguments) override;

  /// The dialog on top, which takes the keyboard; null when none is open.
  static Dialog* openDialog();
  bool wasAskedToExit() const { return askedToExit_; }

 private:
  std::optional<engine::PlatformValue> fact(std::string_view method) const;
  void offerPurchase(const std::string& product);
  void resumePurchases() const;
  void saveUnconsumed() const;

  std::string deviceId_;
  std::set<std::string> unconsumed_;  ///< Bought, and not yet credited by the game. Outlasts the process.
  bool askedToExit_ = false;
};

}  // namespace desktop
