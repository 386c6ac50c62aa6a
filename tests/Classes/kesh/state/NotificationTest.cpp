/*
 * Follows a notification through the listeners of the game logic, above all when they come and go
 * during the delivery. Three listeners add their letter to one shared trace, so its text shows who
 * heard what and in which order. Returning false from onNotify ends the round.
 */
#include <functional>

#include "StateTest.h"

namespace kesh {
namespace {

class Notifications : public GameTest {
 protected:
  struct Listener : NotifyListener {
    Listener(std::string& sharedTrace, char ownLetter) : trace(sharedTrace), letter(ownLetter) {}

    bool onNotify(int, const void*) override {
      trace += letter;
      // The action is taken out before it runs, so a nested delivery cannot start it twice.
      if (const auto action = std::exchange(once, nullptr)) action();
      return passesOn;
    }

    std::string& trace;
    char letter;
    bool passesOn = true;
    std::function<void()> once;
  };

  Notifications() {
    for (Listener* listener : {&a, &b, &c}) logic.addListener(listener);
  }

  /// Who hears a notification, in order.
  std::string post() {
    trace.clear();
    logic.onNotify(NOTIFY_USER_INFO);
    return trace;
  }

  std::string trace;
  Listener a{trace, 'a'};
  Listener b{trace, 'b'};
  Listener c{trace, 'c'};
};

TEST_F(Notifications, ReachEachListenerOnceInOrderUntilOneStopsThem) {
  EXPECT_EQ(post(), "abc");
  // Adding a listener again moves it to the end and does not double it.
  logic.addListener(&a);
  EXPECT_EQ(post(), "bca");
  c.passesOn = false;
  EXPECT_EQ(post(), "bc");
}

TEST_F(Notifications, BearListenersThatComeAndGoDuringADelivery) {
  Listener d{trace, 'd'};
  // b is gone before its turn and is skipped, while d is added in time to hear the same round.
  a.once = [&] {
    logic.removeListener(&a);
    logic.removeListener(&b);
    logic.addListener(&d);
  };
  EXPECT_EQ(post(), "acd");
  // c moves behind d in mid-round and so hears it twice.
  c.once = [&] { logic.addListener(&c); };
  EXPECT_EQ(post(), "cdc");
  EXPECT_EQ(post(), "dc");
}

// The nested round reaches b and c, then b goes and the outer round continues with c, which gives
// a, bc, c.
TEST_F(Notifications, BearARemovalAroundANestedDelivery) {
  a.once = [&] {
    logic.removeListener(&a);
    logic.onNotify(NOTIFY_LEVEL_UP);
    logic.removeListener(&b);
  };
  EXPECT_EQ(post(), "abcc");
  EXPECT_EQ(post(), "c");
}

TEST_F(Notifications, BearARestartFromInsideADelivery) {
  // A restart drops all listeners, so the round ends with a.
  a.once = [&] { logic.resetAll(); };
  EXPECT_EQ(post(), "a");
  EXPECT_EQ(post(), "");
}

TEST_F(Notifications, ALostConnectionIsShownEvenWhenAListenerStopsIt) {
  a.passesOn = false;
  logic.onNotify(NOTIFY_NET_DISCONNECT);
  EXPECT_EQ(takeBox(), MESSAGE_DISCONNECTED);
}

}  // namespace
}  // namespace kesh
