/*
 * Tests what the server pays for gem purchases, for the package that a pack on offer brings, for
 * the wheel and for the daily sign-in. Requests come from the fixture's one device or from a
 * player registered for each case, and the tests then check the replies and the server's count of
 * gems. Time passes only when a test moves `now`. A player here starts with 5000 gems, the base of
 * the sums.
 */
#include "ServiceTest.h"
#include "Utils/codec/MD5.h"

namespace server {
namespace {

class Gems : public ServiceTest {
 protected:
  // What is sent and what is signed are separate arguments, so that a test can make them disagree:
  // purchase(9000, 15, me.uid) asks for 9000 gems under a signature for 15.
  std::string purchase(int gems, int signedGems, int signedUid) const {
    return purchase(gems, signedGems, signedUid, now);
  }

  /// As the game sends it, with the moment of the payment on the device.
  std::string purchase(int gems, int signedGems, int signedUid, Seconds paidAt) const {
    return text("ctrl=1&gem=", gems, "&ct=", paidAt,
                "&ckey=", MD5(text(signedGems, paidAt, signedUid, TOVRA_GEM_SIGNING_KEY)).toString());
  }

  Json::Value atLogin(const std::string& name) {
    logIn(me);
    return (*me.login)[name];
  }

  Device me = registered("me");
};

TEST_F(Gems, NeedTheirOwnSignatureAndUseItUp) {
  EXPECT_EQ(ask(me, "payotherctrl", purchase(9000, 15, me.uid)).refusal(), Refusal::Denied);
  EXPECT_EQ(ask(me, "payotherctrl", purchase(15, 15, me.uid + 1)).refusal(), Refusal::Denied);
  const std::string fromAnAd = purchase(15, 15, me.uid);
  act(me, "payotherctrl", fromAnAd);
  EXPECT_EQ(atLogin("userinfo")["mask1"], 0) << "no pack has 15 gems";
  // An hour on, `ask` adds another systime, so the request differs in its bytes and is known by
  // the purchase in it, whose `ct` and `ckey` were fixed when the form was made.
  now += kHour;
  EXPECT_EQ(ask(me, "payotherctrl", fromAnAd).refusal(), Refusal::Repeated);
  EXPECT_EQ(fact(me, "gems"), 5015);
}

TEST_F(Gems, APackOnOfferPaysItsPackageOnceADayForAWeek) {
  // In these tests corflag reads 1 with no offer open, 0 while one can be bought, and 2 once its
  // package runs.
  EXPECT_EQ(atLogin("corinfo")["corflag"], 1);
  now += kDay;
  const Json::Value package = atLogin("corinfo")["corbuyid"][1];
  const int product = package["bid"].asInt();
  const int gems = (*me.login)["iapinfo"][indexed("gem", product)].asInt();
  act(me, "payotherctrl", purchase(gems, gems, me.uid));
  EXPECT_EQ(atLogin("userinfo")["mask1"], 2);

  const std::string claim = text("ctrl=2&product_id=", product);
  // gotdays is read before the day's claim and counts that day already, so it runs from 1 to 7.
  // After the loop the clock stands a day past the seventh claim: the package is over, and its
  // parts have added up to totalgem.
  for (int day = 1; day <= 7; ++day, now += kDay) {
    EXPECT_EQ(atLogin("corinfo")["gotdays"], day);
    act(me, "ctrl_cor", claim);
    EXPECT_EQ(ask(me, "ctrl_cor", claim).refusal(), Refusal::Repeated);
  }
  EXPECT_EQ(atLogin("corinfo")["corflag"], 1);
  EXPECT_EQ(fact(me, "gems"), 5000 + gems + package["totalgem"].asInt());
}

TEST_F(Gems, APackBoughtOnceTheOfferHasRunOutBringsNoPackage) {
  constexpr Seconds kOpenUntil = 4 * kDay;  // After registering.
  // The end itself lies outside the offer: with 1 second left the package comes, with 0 it does
  // not.
  const struct {
    Seconds secondsLeft;
    int corflagAfter;
  } cases[] = {{1, 2}, {0, 1}, {-kHour, 1}};
  for (const auto& bought : cases) {
    Device player = registered(text("player", bought.secondsLeft));
    const Seconds registeredAt = now;
    now = registeredAt + kOpenUntil - kMinute;
    logIn(player);
    const Json::Value offer = (*player.login)["corinfo"];
    ASSERT_EQ(offer["corflag"], 0);
    EXPECT_EQ(offer["lasttime"], kMinute);
    const int gems = (*player.login)["iapinfo"][indexed("gem", offer["corbuyid"][1]["bid"].asInt())].asInt();

    now = registeredAt + kOpenUntil - bought.secondsLeft;
    act(player, "payotherctrl", purchase(gems, gems, player.uid));
    logIn(player);
    EXPECT_EQ((*player.login)["corinfo"]["corflag"], bought.corflagAfter) << bought.secondsLeft << " s left";
    EXPECT_EQ(fact(player, "gems"), 5000 + gems) << "the pack itself is paid in any case";
    now = registeredAt;
  }
}

TEST_F(Gems, APackPaidForWhileTheOfferRanBringsItsPackageThoughTheServerHearsOfItLater) {
  constexpr Seconds kOpenUntil = 4 * kDay;  // After registering.
  // The moment of payment decides, but a moment later than the arrival does no harm: in the last
  // case the device says a day after the end, the request arrives a minute before it, and the
  // package still comes.
  const struct {
    Seconds paidBeforeTheEnd;
    Seconds arrivesAfterTheEnd;
    int corflagAfter;
  } cases[] = {{1, kHour, 2}, {0, kHour, 1}, {kMinute, -1, 2}, {-kDay, -kMinute, 2}};
  for (const auto& payment : cases) {
    Device player = registered(text("player", payment.paidBeforeTheEnd, payment.arrivesAfterTheEnd));
    const Seconds registeredAt = now;
    now = registeredAt + kOpenUntil - 2 * kMinute;
    logIn(player);
    const Json::Value offer = (*player.login)["corinfo"];
    ASSERT_EQ(offer["corflag"], 0);
    const int gems = (*player.login)["iapinfo"][indexed("gem", offer["corbuyid"][1]["bid"].asInt())].asInt();

    now = registeredAt + kOpenUntil + payment.arrivesAfterTheEnd;
    act(player, "payotherctrl", purchase(gems, gems, player.uid, registeredAt + kOpenUntil - payment.paidBeforeTheEnd));
    logIn(player);
    EXPECT_EQ((*player.login)["corinfo"]["corflag"], payment.corflagAfter)
        << "paid " << payment.paidBeforeTheEnd << " s before the end, heard of " << payment.arrivesAfterTheEnd
        << " s after it";
    now = registeredAt;
  }
}

TEST_F(Gems, TheWheelPaysWhatItAnnounced) {
  Json::Value announced = act(me, "spinctrl", "ctrl=1")["spinaward"];
  for (int spin = 0; spin < 60; ++spin) {
    ASSERT_EQ(act(me, "spinctrl", "ctrl=1")["spinaward"], announced) << "looking again must not draw again";
    // The announced index counts from 1, so 1 is wheel[0].
    const Prize& prize = tables.wheel.at(announced["index"].asInt() - 1);
    // Read before the spin changes them. The order gems, gold, elixir must match the currency
    // numbers, because prize.currency indexes this array. A prize in gems is added to what the
    // cost has left.
    std::array<int64_t, 3> expected{fact(me, "gems") - announced["cost"].asInt(), fact(me, "gold"), fact(me, "elixir")};
    expected[prize.currency] += static_cast<int>(prize.value * (prize.shareOfPool ? announced["pool"].asFloat() : 1));

    announced = act(me, "spinctrl", "ctrl=2")["spinaward"];
    ASSERT_THAT(expected, testing::ElementsAre(fact(me, "gems"), fact(me, "gold"), fact(me, "elixir")));
  }
  EXPECT_LT(fact(me, "gems"), 5000) << "the wheel is no gem mine";
}

TEST_F(Gems, SigningInCountsDaysInARow) {
  // `days` counts the signed days before today: 0, 1, 2. After the loop the clock is on the fourth
  // day, not signed; the step below skips that day, and the count falls back to 0.
  for (int day = 0; day < 3; ++day, now += kDay) {
    EXPECT_EQ(atLogin("signininfo")["days"], day);
    EXPECT_EQ(act(me, "signinctrl", "ctrl=1")["signininfo"]["lastday"], 0);
    EXPECT_EQ(ask(me, "signinctrl", "ctrl=1").refusal(), Refusal::Repeated);
  }
  ASSERT_EQ(tables.signIn[2].currency, kGems);
  // The sum holds only if the first two days pay in other currencies.
  EXPECT_EQ(fact(me, "gems"), 5000 + tables.signIn[2].value);
  now += kDay;
  EXPECT_EQ(atLogin("signininfo")["days"], 0);
}

}  // namespace
}  // namespace server
