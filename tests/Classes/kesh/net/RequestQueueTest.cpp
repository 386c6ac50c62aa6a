/*
 * Drives the client against a fake transport: client calls queue requests, answer() and fail()
 * finish those in flight, and the tests compare what goes out next. A reply waits until onIdle(),
 * which hands it, or the parts of a batch, to the registered listeners in order. Listeners
 * register themselves with the singleton client on construction, and Replies resets the client
 * while its own listener still exists.
 */
#include "Classes/kesh/net/WireTest.h"

namespace kesh {
namespace {

using namespace std::string_literals;
using testing::ElementsAre;
using testing::EndsWith;

using RequestQueue = WireTest;

TEST_F(RequestQueue, SendsOneAtATimeUnderTheSessionThatEachWasQueuedWith) {
  state.msgNums = 500;
  client.findUser();
  client.viewUserEx(3);
  state.myInfo.sessionId = 9;
  ASSERT_EQ(transport.calls.size(), 1u);
  EXPECT_EQ(transport.calls[0].body, "uid=7&sid=8&handle=h/1&zlib=1&ctrl=5&systime=5000&msgnums=501");
  EXPECT_EQ(transport.calls[0].connectTimeoutSeconds, 10);
  EXPECT_EQ(transport.calls[0].readTimeoutSeconds, 20);

  // The clock is read at the send and not at queueing: with a server time of 0 the second body has
  // no systime, although it was queued at 5000.
  setServerTime(0);
  answer();
  EXPECT_EQ(transport.calls.at(1).body, "uid=7&sid=8&handle=h/1&zlib=1&ctrl=4&destuid=3&msgnums=502");
}

TEST_F(RequestQueue, RetriesWithANewCounterAndForgetsFailuresAfterASuccess) {
  client.findUser();
  client.signin();
  fail(2);
  EXPECT_THAT(transport.calls.back().body, EndsWith("zlib=1&ctrl=5&systime=5000&msgnums=3"));
  answer();
  // Two failures before the success and two after it make four. If the success did not clear the
  // count, the limit of three would end signin here.
  fail(2);
  EXPECT_THAT(drain(), ElementsAre("ctrl=1&curtime=5000"));
  EXPECT_THAT(notifications, ElementsAre());
}

TEST_F(RequestQueue, GivesUpEverythingAfterThreeFailuresOfWhichADroppableOneIsNone) {
  client.doHttpRequestPost("a.php", "ctrl=1", true, false, true);
  client.findUser();
  client.signin();
  // The first failure drops a.php without a retry, and the other two count against findUser. The
  // 503 below is findUser's third, which makes 1 + 3 = 4 calls and leaves signin unsent.
  fail(3);
  EXPECT_THAT(notifications, ElementsAre());
  transport.respond("", 503);
  frame(0);
  EXPECT_THAT(notifications, ElementsAre(NOTIFY_NET_DISCONNECT));
  EXPECT_EQ(transport.calls.size(), 4u);

  // The server has not seen what the game missed: nothing more goes up before the next login.
  client.viewUserEx(3);
  EXPECT_EQ(transport.calls.size(), 4u);
  client.login();
  client.viewUserEx(3);
  EXPECT_THAT(drain(), testing::Contains("ctrl=4&destuid=3"));
}

TEST_F(RequestQueue, OnlyQueuesWhileTheGameIsPausing) {
  state.pausing = true;
  client.updUserGameTime(30);
  state.pausing = false;
  EXPECT_EQ(transport.calls.size(), 0u);
  // Clearing the flag sends nothing by itself; the next request sets the queue going, oldest
  // first.
  client.findUser();
  EXPECT_THAT(drain(), ElementsAre("ctrl=17&time=30", "ctrl=5"));
}

TEST_F(RequestQueue, IgnoresLateResponsesToRequestsThatAResetDropped) {
  for (int i = 0; i < 2; ++i) {
    client.findUser();
    client.reset();
  }
  client.signin();
  // This answer and the failure after it belong to the two dropped requests. Had the failure
  // counted, fail(2) below would bring signin to three and end it.
  answer(packed(R"({"cid": "late"})"));
  fail();
  EXPECT_FALSE(client.hasReplies());
  EXPECT_EQ(transport.calls.size(), 3u);

  fail(2);
  EXPECT_THAT(drain(), ElementsAre("ctrl=1&curtime=5000"));
}

/// Notes the names of the replies that it is offered.
struct Listener : NetListener {
  Listener() {
    releaseCallback = [this] { heard.emplace_back("(released)"); };
    HttpClient::getSingleton()->addListener(this);
  }

  bool onProc(const Json::Value& reply) override {
    heard.push_back(getString(reply, "cid"));
    return !react || react(heard.back());
  }

  std::vector<std::string> heard;
  std::function<bool(std::string)> react;
};

class Replies : public WireTest {
 protected:
  ~Replies() override { client.reset(); }

  void receive(const std::string& body) {
    client.findUser();
    answer(body);
  }

  void receiveBatch() {
    // The parts are taken by number and not in the order of the text, so listeners hear a, b, c.
    receive(packed(R"({"cid": "cmbmsg", "nums": 3, "c2": {"cid": "c"}, "c0": {"cid": "a"}, "c1": {"cid": "b"}})"));
    client.onIdle();
  }

  Listener first;
};

TEST_F(Replies, ABodyThatIsNoWholeJsonObjectIsDroppedAndTheQueueGoesOn) {
  const std::string text = R"({"cid":"ok"})";
  // The packed form is a decimal length, a blank and the zlib stream. The text has 12 bytes, so a
  // length of 12 or more is accepted and 11 is not.
  const std::string stream = zlibPack(text);
  const struct {
    const char* what;
    std::string body;
    bool arrives;
  } cases[] = {
      {"packed", "12 " + stream, true},
      {"length too large", "5000 " + stream, true},
      {"text ends at a zero byte", packed(text + "\0junk"s), true},
      {"plain", text, true},
      {"plain with a blank", R"({"cid": "ok"})", true},
      {"length too small", "11 " + stream, false},
      {"length 0", "0 " + stream, false},
      {"negative length", "-12 " + stream, false},
      {"absurd length", "99999999999 " + stream, false},
      {"cut off", "12 " + stream.substr(0, stream.size() - 1), false},
      {"not JSON", packed("<html>"), false},
      {"an array", packed("[" + text + "]"), false},
      {"nested without end", packed(std::string(100'000, '[')), false},
  };
  for (const auto& [what, body, arrives] : cases) {
    receive(body);
    client.onIdle();
    EXPECT_EQ(std::exchange(first.heard, {}), std::vector<std::string>(arrives, "ok")) << what;
    EXPECT_FALSE(client.hasRequests()) << what;
  }
}

TEST_F(Replies, AreAppliedOneAFrameAndABatchAllAtOnce) {
  receive(packed(R"({"cid": "cmbmsg", "nums": "3", "c0": {"cid": "a"}, "c2": {"cid": "c"}, "c3": {"cid": "d"}})"));
  receive(packed(R"({"cid": "next"})"));
  client.onIdle();
  // nums may be a string. The missing c1 is heard as an empty name, and c3 lies beyond the three
  // parts.
  EXPECT_THAT(first.heard, ElementsAre("a", "", "c"));
  client.onIdle();
  EXPECT_EQ(first.heard.back(), "next");
}

TEST_F(Replies, ABatchHasNoMorePartsThanBytes) {
  const std::string text = R"({"cid": "cmbmsg", "nums": 2000000000})";
  receive(packed(text));
  client.onIdle();
  // The text has 37 bytes, so 37 empty parts are offered instead of two billion.
  EXPECT_EQ(first.heard.size(), text.size());
}

TEST_F(Replies, AListenerWithholdsFromThoseAfterItAndRegisteringAgainMovesItLast) {
  Listener second;
  second.react = [](const std::string& cid) { return cid != "b"; };
  // first was registered before second; adding it again puts it behind, where the b that second
  // refuses does not reach it.
  client.addListener(&first);
  receiveBatch();
  EXPECT_THAT(second.heard, ElementsAre("a", "b", "c"));
  EXPECT_THAT(first.heard, ElementsAre("a", "c"));
}

TEST_F(Replies, ListenersComeAndGoDuringADispatch) {
  Listener second;
  std::optional<Listener> third;
  second.react = [&](const std::string&) {
    client.removeListener(&first);
    client.removeListener(&second);
    third.emplace();
    return true;
  };
  receiveBatch();
  client.removeListener(&second);
  client.removeListener(&*third);

  // first was already past a when it was removed, and still hears b before its release. second is
  // released after the call in which it removed itself. third joins the running pass at its end
  // and so hears a.
  EXPECT_THAT(first.heard, ElementsAre("a", "b", "(released)"));
  EXPECT_THAT(second.heard, ElementsAre("a", "(released)"));
  EXPECT_THAT(third->heard, ElementsAre("a", "b", "c", "(released)"));
}

TEST_F(Replies, AListenerMayResetTheClientOrBeDestroyedByItsRelease) {
  auto doomed = std::make_unique<Listener>();
  doomed->releaseCallback = [&] { doomed.reset(); };
  doomed->react = [&](const std::string&) {
    client.removeListener(doomed.get());
    return true;
  };
  Listener resetter;
  resetter.react = [&](const std::string& cid) {
    if (cid == "b") client.reset();
    return true;
  };
  Listener last;
  receiveBatch();

  EXPECT_EQ(doomed, nullptr);
  EXPECT_THAT(first.heard, ElementsAre("a", "b"));
  // The reset at b ends the whole batch: last misses b, and c reaches neither first nor last.
  EXPECT_THAT(last.heard, ElementsAre("a"));
}

}  // namespace
}  // namespace kesh
