#include <gmock/gmock.h>

#include "Utils/platform/InPurchase.h"
#include "Utils/ui/TextInputDialog.h"
#include "desktop/host/DesktopPlatform.h"
#include "support/EngineTest.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::MatchesRegex;
using testing::Pair;

class DesktopPlatform : public support::EngineTest {
 protected:
  DesktopPlatform() { engine::setPlatform(&desktop); }
  // Runs before the member `desktop` is destroyed, so the engine is not left pointing at a dead
  // object while the base fixture shuts down.
  ~DesktopPlatform() override { engine::setPlatform(&platform); }

  /// The texts of every label in the open dialog.
  static std::string dialogTexts() {
    std::string texts;
    // A lambda cannot name itself, so it is handed itself as `self` to walk the tree. A parent's
    // text comes before those of its children.
    const auto collect = [&](const auto& self, const engine::Node& node) -> void {
      if (const auto* label = dynamic_cast<const engine::TextNode*>(&node)) texts += label->getString() + '\n';
      for (const engine::Node* child : node.getChildren()) self(self, *child);
    };
    if (const desktop::Dialog* dialog = desktop::DesktopPlatform::openDialog()) collect(collect, *dialog);
    return texts;
  }

  /// Asks for a text as a field of the game does, and collects what comes back.
  void askForText(const std::string& text, int maxLength) {
    TextInputDialog dialog;
    dialog.placeholder = "Clan name";
    dialog.text = text;
    dialog.maxLength = maxLength;
    showTextFieldInputDialogJNI(dialog, [this](const std::string& result) { results.push_back(result); });
  }

  static desktop::TextDialog& textDialog() {
    // A dialog must be open, as the pointer is dereferenced unchecked. One of another kind makes
    // the cast throw std::bad_cast, which fails the test.
    return dynamic_cast<desktop::TextDialog&>(*desktop::DesktopPlatform::openDialog());
  }

  static std::string deviceId() {
    return engine::askPlatform<std::string>({"com/valto/common/DeviceInfo", "getDeviceId", ""});
  }

  desktop::DesktopPlatform desktop;
  std::vector<std::string> results;
};

TEST_F(DesktopPlatform, TheTextDialogKeepsToTheLimitInCharacters) {
  struct Case {
    std::string start;
    int maxLength;
    std::string typed;
    int erased;
  };
  const Case cases[] = {
      {"Ab", 5, "cdéfgh", 1},         // é is one character of two bytes
      {"Fenwick Hollow", 6, "", 0},   // a text longer than the limit is cut before any typing
      {"", -1, "Tab\tand\nline", 1},  // no limit; control characters are left out
  };
  for (const Case& c : cases) {
    // The first case starts with "Ab", takes "cdé" up to the limit of 5 and drops "fgh"; one
    // erasure then removes both bytes of é and leaves "Abcd".
    askForText(c.start, c.maxLength);
    if (!c.typed.empty()) textDialog().type(c.typed);
    for (int i = 0; i < c.erased; ++i) textDialog().eraseCharacter();
    textDialog().close(true);
  }
  // One frame delivers the answers of all three dialogs, in the order in which they were closed.
  frame();
  EXPECT_THAT(results, ElementsAre("Abcd", "Fenwic", "Tabandlin"));
}

TEST_F(DesktopPlatform, ACancelledTextDialogGivesBackTheTextItWasOpenedWith) {
  askForText("Fenwick Hollow", 6);
  textDialog().type("x");
  textDialog().close(false);
  EXPECT_THAT(results, IsEmpty()) << "delivered inside the call";
  EXPECT_EQ(desktop::DesktopPlatform::openDialog(), nullptr);
  frame();
  // The whole text comes back, not the six characters that the limit left in the dialog, so
  // cancelling cannot shorten a stored name.
  EXPECT_THAT(results, ElementsAre("Fenwick Hollow"));
}

TEST_F(DesktopPlatform, TheDeviceIdIsMadeOnceForEachDataFolder) {
  const std::string first = deviceId();
  EXPECT_THAT(first, MatchesRegex("[0-9a-f]{32}"));
  // A second platform object gives the same id, so the id comes from the data folder and not from
  // the object's memory.
  EXPECT_EQ(desktop::DesktopPlatform().call({"", "getDeviceId", ""}, {}), engine::PlatformValue(first));

  const support::TempDir otherFolder;
  // The folder has to change before `elsewhere` is asked, or it would find the id that was made
  // above.
  engine::files().setWritablePath(otherFolder.path());
  desktop::DesktopPlatform elsewhere;
  EXPECT_NE(elsewhere.call({"", "getDeviceId", ""}, {}), engine::PlatformValue(first));
}

TEST_F(DesktopPlatform, TheStoreChargesNothingAndKeepsAPaidPackUntilItIsCredited) {
  std::vector<std::pair<std::string, bool>> outcomes;
  const auto record = [&](const std::string& product, bool paid) { outcomes.emplace_back(product, paid); };
  InPurchase& store = *InPurchase::sharedInPurchase();

  store.makePayment("gems.small", record);
  EXPECT_THAT(dialogTexts(), HasSubstr("No money is charged"));
  // The refused payment is reported as unpaid, and the same product can be asked for again at
  // once.
  desktop::DesktopPlatform::openDialog()->close(false);
  frame();
  store.makePayment("gems.small", record);
  desktop::DesktopPlatform::openDialog()->close(true);
  frame();
  EXPECT_THAT(outcomes, ElementsAre(Pair("gems.small", false), Pair("gems.small", true)));

  // The next start finds the pack paid but not yet credited, until the game says it was.
  desktop::DesktopPlatform restarted;
  // The new object knows of the purchase only through what the first one saved.
  engine::setPlatform(&restarted);
  outcomes.clear();
  store.resumePurchases(record);
  frame();
  // Exactly one entry: the payment that was cancelled is not taken up again.
  EXPECT_THAT(outcomes, ElementsAre(Pair("gems.small", true)));
  const std::vector<engine::PlatformValue> product{std::string("gems.small")};
  // Until this call each resume would report the pack again; afterwards a resume reports nothing.
  restarted.call({"", "consumePurchase", ""}, product);
  outcomes.clear();
  store.resumePurchases(record);
  frame();
  EXPECT_THAT(outcomes, IsEmpty());
}

TEST_F(DesktopPlatform, AdvertisingRatingAndNotificationsAreLogged) {
  using engine::PlatformValue;
  const std::pair<std::string_view, std::vector<PlatformValue>> calls[] = {
      {"showChartBoostAds", {}},
      {"rateApp", {}},
      {"fireNotification", {PlatformValue(3600), PlatformValue(std::string("The mine is built"))}},
      {"logFlurryEvent", {PlatformValue(std::string("raid")), PlatformValue(engine::TextMap{{"stars", "2"}})}},
  };
  for (const auto& [name, arguments] : calls) desktop.call({"", name, ""}, arguments);
  EXPECT_TRUE(logged("platform: showChartBoostAds"));
  EXPECT_TRUE(logged("platform: rateApp"));
  // Numbers are logged bare, texts in quotes and maps in braces, with a space between arguments.
  EXPECT_TRUE(logged("platform: fireNotification 3600 \"The mine is built\""));
  EXPECT_TRUE(logged("platform: logFlurryEvent \"raid\" {\"stars\": \"2\"}"));
}

}  // namespace
