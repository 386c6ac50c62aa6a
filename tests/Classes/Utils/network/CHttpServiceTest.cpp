/*
 * Sends the service's requests to a loopback server and checks both what is posted and which
 * handler the reply reaches. The server's side runs on the test's own thread: a request is sent,
 * serve() takes and answers it, and only then are frames played until the reply is delivered. A
 * reply has to arrive compressed; success and failure are told apart by status, by whether it
 * inflates, and by its size.
 */
#include "Utils/network/http/CHttpService.h"

#include <gmock/gmock.h>

#include "Utils/network/http/CHttpRequest.h"
#include "Utils/network/http/Conversions.h"
#include "Utils/platform/OrvKit.h"
#include "helpers/Json.h"
#include "helpers/Settings.h"
#include "helpers/Zlib.h"
#include "support/NetworkTest.h"

namespace {

using namespace std::string_literals;
using kesh::getString;

// printf '{"n":5}' | gzip -n
const std::string kGzipped =
    "\x1f\x8b\x08\x00\x00\x00\x00\x00\x00\x03\xab\x56\xca\x53\xb2\x32\xad\x05\x00\x7a\xfe\x27\xb0\x07\x00\x00\x00"s;

class KitHttp : public support::NetworkTest {
 protected:
  // Points the game's settings at the local server before a test sends its first request.
  KitHttp() { settings().serverHost = server.hostAndPort(); }

  /// Answers the next request and returns what it posted.
  Json::Value serve(std::string_view body, int status = 200) {
    support::LoopbackPeer peer = server.accept();
    const auto request = peer.receiveHttp();
    peer.sendHttp(body, status);
    EXPECT_THAT(request.head, testing::StartsWith("POST /q5serv/v4/ "));
    EXPECT_THAT(request.body, testing::MatchesRegex("rq=[%0-9A-Za-z]+"));
    // Drops the leading "rq=", undoes the URL encoding and parses the rest. A body that is not
    // JSON gives a null value, so the caller's own checks fail.
    return kesh::parseJson(decodeUrl(request.body.substr(3))).value_or(Json::Value());
  }

  /// Which handler a reply reaches, and with what.
  std::string outcomeOf(std::string_view body, int status) {
    std::string outcome;
    const auto handler = [&](const char* name) {
      return [&outcome, name](const engine::Dictionary& reply) {
        // Yields for example "success k 5". A reply without "n" leaves the space at the end, as in
        // "success k ".
        outcome = name + " "s + reply.text("key") + " " + reply.text("n") + (reply.find("error") ? " error" : "");
      };
    };
    CHttpRequest* request = CHttpRequest::create();
    request->setPostData(*kesh::parseJson(R"({"key": "k"})"));
    request->setHandlers(handler("success"), handler("failure"));
    request->sendPost();
    serve(body, status);
    // The handlers write to the local variable, so the reply must be in before this method
    // returns.
    playUntil([&] { return !outcome.empty(); });
    return outcome;
  }
};

// Both gzip and zlib data are accepted. A list inflates well enough to succeed but has no "n" to
// give. Status 500 fails yet still hands over the content, while a stream short of one byte or
// plain JSON fails without any. The limit is 102400 inflated bytes, and one more is refused.
TEST_F(KitHttp, OnlyAWholeInflatedReplyIsASuccess) {
  EXPECT_EQ(outcomeOf(kGzipped, 200), "success k 5");
  EXPECT_EQ(outcomeOf(zlibPack(R"({"n":5})"), 200), "success k 5");
  EXPECT_EQ(outcomeOf(zlibPack("[5]"), 200), "success k ");
  EXPECT_EQ(outcomeOf(kGzipped, 500), "failure k 5 error");
  EXPECT_EQ(outcomeOf(kGzipped.substr(0, kGzipped.size() - 1), 200), "failure k  error");
  EXPECT_EQ(outcomeOf(R"({"n":5})", 200), "failure k  error");
  EXPECT_EQ(outcomeOf(zlibPack(std::string(102400, ' ')), 200), "success k ");
  EXPECT_EQ(outcomeOf(zlibPack(std::string(102401, ' ')), 200), "failure k  error");
}

TEST_F(KitHttp, RemovesEverySaleLogThatHasAnId) {
  // The space and the & would break the posted form if they were not encoded.
  OrvKit::sharedKit()->sessionId = "s 1&2";
  CHttpService::sharedHttpService()->saleLogs();
  // Of the five entries only two have a text as UUID; the number, the empty object and the list
  // are passed over.
  const Json::Value asked = serve(zlibPack(R"({"out": [{"UUID": "a"}, 7, {}, {"UUID": []}, {"UUID": "b"}]})"));
  EXPECT_EQ(getString(asked, "key"), "lssl");
  EXPECT_EQ(getString(asked, "sid"), "s 1&2");
  EXPECT_EQ(getString(asked, "appId"), "com.ashgrove.tovra");

  // Both removals are under way together, so they may reach the server in either order.
  ASSERT_TRUE(playUntil([] { return engine::http().pendingCount() == 2; }));
  std::vector<std::string> removals;
  for (int i = 0; i < 2; ++i) {
    const Json::Value removal = serve(zlibPack("{}"));
    removals.push_back(getString(removal, "key") + " " + getString(removal, "uuids"));
  }
  EXPECT_THAT(removals, testing::UnorderedElementsAre("rmsl a", "rmsl b"));

  // A reply without a list of logs starts no removal, so nothing is left pending.
  for (const char* withoutLogs : {"{}", R"({"out": "none"})"}) {
    CHttpService::sharedHttpService()->saleLogs();
    serve(zlibPack(withoutLogs));
    EXPECT_TRUE(playUntil([] { return engine::http().pendingCount() == 0; }));
  }
}

TEST(KitConversions, KeepNestingAndTurnScalarsIntoTheirJsonText) {
  const Json::Value json = *kesh::parseJson(R"({"b": {"list": [1, [true]]}, "a": "x \"y\""})");
  engine::Dictionary dictionary;
  JsonValueToDictionary(json, dictionary);

  // A string keeps its JSON escapes and loses just the outer quotes, so the backslashes remain in
  // the text.
  EXPECT_EQ(dictionary.text("a"), R"(x \"y\")");
  const engine::Array& list = *dictionary.dictionary("b").find("list")->as<engine::Array>();
  EXPECT_EQ(*list.at(0).as<std::string>(), "1");
  EXPECT_EQ(*list.at(1).as<engine::Array>()->at(0).as<std::string>(), "true");
  // Fields come out in the order of their names, and the list is posted as its JSON text, [1], in
  // URL encoding.
  EXPECT_EQ(CHttpRequest::encodePostData(*kesh::parseJson(R"({"b": [1], "a": "x/y"})")), "a=x%2Fy&b=%5B1%5D");
  EXPECT_EQ(fromHex(toHex(11)), 11);
}

}  // namespace
