/*
 * Runs the game's platform wrappers against a fake platform. Each test scripts the fake's answers
 * in platform.results, takes methods away through platform.missing and reads the recorded calls
 * back with callsOf, while the functions in native stand for the platform calling into the game.
 * The bridge, store and kit are shared objects, so what one test leaves in them can be seen by the
 * next.
 */
#include <gmock/gmock.h>

#include "NativeEntry.h"
#include "Utils/platform/CAppPlatform.h"
#include "Utils/platform/CDevice.h"
#include "Utils/platform/InPurchase.h"
#include "Utils/platform/OrvKit.h"
#include "helpers/ServerClock.h"
#include "support/GameTest.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::MatchesRegex;
using testing::SizeIs;

class PlatformBridge : public support::GameTest {
 protected:
  CAppPlatform& bridge = *CAppPlatform::sharedAppPlatform();
};

TEST_F(PlatformBridge, AsksForARatingTwiceAndRemembersOnlyAYes) {
  // Three requests meet a limit of two: the third neither reaches the platform nor raises the
  // stored count.
  for (int i = 0; i < 3; ++i) bridge.rateApp();
  EXPECT_THAT(platform.callsOf("rateApp"), SizeIs(2));
  EXPECT_EQ(engine::preferences().getInt("RATER_ALERT_COUNT"), 2);

  native::rateAppOption(false);
  EXPECT_FALSE(engine::preferences().getBool("RATE_FREE_GEMS"));
  native::rateAppOption(true);
  // The no after the yes is the point here: it must not clear the flag again.
  native::rateAppOption(false);
  EXPECT_TRUE(engine::preferences().getBool("RATE_FREE_GEMS"));
}

TEST_F(PlatformBridge, NamesTheUserAfterTheAccountUpToItsLastAtSign) {
  // Text without an at sign is the whole name, and an empty account gives an empty name.
  for (const auto& [account, name] :
       {std::pair{"ada@example.org", "ada"}, {"a@b@example.org", "a@b"}, {"ada", "ada"}, {"", ""}}) {
    platform.results["getGmailName"] = std::string(account);
    bridge.bindDeviceUserId();
    EXPECT_EQ(logic.platformUserId, account);
    EXPECT_EQ(logic.platformUserName, name);
  }
}

TEST_F(PlatformBridge, SendsThePushTokenOnceLoggedInAndNeverLogsIt) {
  native::registerServerPush("early-secret");
  EXPECT_THAT(takeRequests(), ElementsAre());
  EXPECT_EQ(bridge.pushToken, "early-secret");

  login();
  native::registerServerPush("secret");
  // ElementsAre with one matcher also demands that logging in has not sent the early token as a
  // request of its own.
  EXPECT_THAT(takeRequests(), ElementsAre(HasSubstr("secret")));
  EXPECT_FALSE(logged("secret"));
}

TEST_F(PlatformBridge, WorksOutTheDeviceIdentifierOnce) {
  platform.results["getDeviceId"] = std::string("abc");
  CDevice device;  // As at a launch: the shared one may have worked its identifier out in another test.
  for (int i = 0; i < 2; ++i) EXPECT_EQ(device.uniqueDeviceIdentifier(), "900150983cd24fb0d6963f7d28e17f72");
  EXPECT_THAT(platform.callsOf("getDeviceId"), SizeIs(1));

  // With the method gone the result is the digest that the next test calls ofEmptyText, not a
  // failure.
  platform.missing = {"getMacAddress"};
  EXPECT_EQ(device.md5MacAddress(), "d41d8cd98f00b204e9800998ecf8427e");
}

TEST_F(PlatformBridge, ADeviceThatThePlatformDoesNotNameGetsAnIdOfItsOwnInEachDataFolder) {
  const std::string ofEmptyText = "d41d8cd98f00b204e9800998ecf8427e";
  for (const bool isMissing : {true, false}) {
    // The first pass takes the method away, the second lets it answer with empty text; both must
    // lead to a made-up id.
    if (isMissing) platform.missing = {"getDeviceId"};
    platform.results["getDeviceId"] = std::string();
    const support::TempDir folder;
    engine::files().setWritablePath(folder.path());

    // Each temporary CDevice stands for a launch: it has nothing worked out yet, so an equal id
    // can only come from the data folder.
    const std::string first = CDevice().uniqueDeviceIdentifier();
    EXPECT_THAT(first, MatchesRegex("[0-9a-f]{32}"));
    EXPECT_NE(first, ofEmptyText);
    EXPECT_EQ(CDevice().uniqueDeviceIdentifier(), first) << "at the next launch";

    const support::TempDir otherFolder;
    engine::files().setWritablePath(otherFolder.path());
    EXPECT_NE(CDevice().uniqueDeviceIdentifier(), first);
    engine::files().setWritablePath(folder.path());
    EXPECT_EQ(CDevice().uniqueDeviceIdentifier(), first);
    platform.missing.clear();
  }
  // The folders of the loop end with their pass, so the path goes back to the fixture's own.
  engine::files().setWritablePath(writable.path());
}

TEST_F(PlatformBridge, ReportsEveryPaymentToTheLatestRequester) {
  InPurchase& store = *InPurchase::sharedInPurchase();
  std::vector<std::string> heard;
  const auto requester = [&](const std::string& who) {
    // The name is captured by value because the callback outlives the call that made it.
    return [&, who](const std::string& product, bool success) {
      heard.push_back(who + ' ' + product + (success ? " paid" : " failed") + (store.resuming ? " earlier" : ""));
    };
  };

  // This result comes before the test has a requester and is missing from the list below, so it is
  // not saved up for a later one.
  native::paymentResult("unasked", true);
  store.makePayment("small", requester("shop"));
  native::paymentResult("small", false);
  // The new requester replaces the shop's and stays for several results, even for "large", which
  // was never ordered here.
  store.resumePurchases(requester("login"));
  native::paymentResult("small", true);
  native::paymentResult("large", true);

  EXPECT_THAT(heard, ElementsAre("shop small failed", "login small paid earlier", "login large paid earlier"));
}

TEST_F(PlatformBridge, TheKitStartsTheServerClockFromLaunch) {
  login();
  platform.results["getPackageVersion"] = std::string("1.2");
  OrvKit::sharedKit()->init();
  // The clock counts from init, and 2500 ms give 2 because only whole seconds count.
  clock.advanceMs(2500);
  EXPECT_EQ(getServerSeconds(), 2);
  EXPECT_EQ(engine::preferences().getString("DATA_APP_VERSION"), "1.2");
}

}  // namespace
