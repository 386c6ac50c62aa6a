/*
 * Sends real HTTP requests to loopback servers and plays both ends: the test accepts the
 * connection, reads the request and answers it by hand. Responses arrive through a callback while
 * the engine is played and are stored under the tag of their request, where await picks them up.
 */
#include <gmock/gmock.h>

#include <cstdlib>
#include <map>
#include <thread>

#include "support/NetworkTest.h"

namespace {

using namespace std::string_literals;
using support::LoopbackPeer;
using testing::HasSubstr;
using testing::StartsWith;

class RealHttp : public support::NetworkTest {
 protected:
  void send(const std::string& tag, const std::string& url, const std::optional<std::string>& body = {}) {
    engine::HttpRequest* request = engine::HttpRequest::create();
    request->method = body ? engine::HttpMethod::Post : engine::HttpMethod::Get;
    request->url = url;
    request->body = body.value_or("");
    request->headers = {"X-Tag: " + tag};
    // Captures the sending thread, since the callback must run there and not on a worker.
    request->onResponse = [this, tag, sender = std::this_thread::get_id()](const engine::HttpResponse& response) {
      EXPECT_EQ(std::this_thread::get_id(), sender);
      responses[tag] = response;
    };
    engine::http().send(request);
  }

  const engine::HttpResponse& await(const std::string& tag) {
    EXPECT_TRUE(playUntil([&] { return responses.contains(tag); })) << tag;
    // Without a response this inserts an empty one, so the reference is valid even after the
    // failed check.
    return responses[tag];
  }

  std::string url(const std::string& path = "/") const { return "http://" + server.hostAndPort() + path; }

  std::map<std::string, engine::HttpResponse> responses;
};

TEST_F(RealHttp, CarriesLargeBinaryBodiesBothWaysPastTheEnvironmentsProxy) {
  const support::LoopbackServer deadProxy(false);
  setenv("http_proxy", ("http://" + deadProxy.hostAndPort()).c_str(), 1);
  // An exemption for loopback addresses in these variables would hide whether the proxy is really
  // ignored.
  unsetenv("no_proxy");
  unsetenv("NO_PROXY");
  const std::string upload = "a\0b"s + std::string(2'000'000, '\xFF');
  send("post", url("/act.php"), upload);

  LoopbackPeer peer = server.accept();
  const auto request = peer.receiveHttp();
  EXPECT_THAT(request.head, StartsWith("POST /act.php HTTP/1.1\r\n"));
  EXPECT_THAT(request.head, HasSubstr("X-Tag: post\r\n"));
  // A client that sends this header may hold its body back until the server answers it.
  EXPECT_THAT(request.head, testing::Not(HasSubstr("Expect")));
  // Compared outside EXPECT_EQ so that a failure does not print two megabytes.
  EXPECT_TRUE(request.body == upload);
  peer.sendHttp("3 \0\x01\xFE"s);

  EXPECT_TRUE(await("post").succeeded);
  EXPECT_EQ(await("post").body, "3 \0\x01\xFE"s);
}

TEST_F(RealHttp, ASilentServerTimesOutAndHoldsUpNoOtherRequest) {
  engine::http().setConnectTimeout(1);
  engine::http().setReadTimeout(1);
  send("ignored", url());
  // Kept until the end of the test: closing the connection would fail the request in another way
  // than by time.
  const LoopbackPeer silent = server.accept();

  // The first request keeps the limit of 1 s that applied when it was sent.
  engine::http().setReadTimeout(60);
  send("answered", url("/?a=1"));
  LoopbackPeer peer = server.accept();
  EXPECT_THAT(peer.receiveHttp().head, StartsWith("GET /?a=1 "));
  peer.sendHttp("fine");

  EXPECT_EQ(await("answered").body, "fine");
  EXPECT_FALSE(await("ignored").succeeded);
  EXPECT_THAT(await("ignored").error, HasSubstr("timed out"));
}

TEST_F(RealHttp, EveryWayOfGoingWrongIsAFailure) {
  // The second answer promises 10 bytes and sends 4. The last gives no length and sends 33 MiB,
  // which has to exceed what a response may hold.
  const std::pair<std::string, std::string> answers[] = {
      {"server error", "HTTP/1.1 500 \r\nConnection: close\r\nContent-Length: 0\r\n\r\n"},
      {"cut off", "HTTP/1.1 200 \r\nContent-Length: 10\r\n\r\nhalf"},
      {"not HTTP", "hello\r\n\r\n"},
      {"endless", "HTTP/1.1 200 \r\n\r\n" + std::string(33 << 20, 'x')},
  };
  for (const auto& [tag, answer] : answers) {
    send(tag, url());
    LoopbackPeer peer = server.accept();
    peer.receiveHttp();
    peer.send(answer);
    peer.close();
    EXPECT_FALSE(await(tag).succeeded) << tag;
  }

  const support::LoopbackServer down(false);
  for (const std::string& address : {"http://" + down.hostAndPort(), "file:///etc/passwd"s, "http://"s}) {
    send(address, address);
    EXPECT_EQ(await(address).status, 0) << address;
    EXPECT_NE(await(address).error, "") << address;
  }
}

TEST_F(RealHttp, ShuttingDownFailsARequestUnderWayInsteadOfWaitingForIt) {
  std::optional<engine::NetworkTransport> shortLived(std::in_place);
  engine::setTransport(&*shortLived);
  send("abandoned", url());
  // Accepting the connection makes sure that the request is under way before its transport goes.
  const LoopbackPeer silent = server.accept();

  shortLived.reset();
  // The engine still points to the destroyed transport, so a living one is set before await plays
  // on.
  engine::setTransport(&network);
  EXPECT_THAT(await("abandoned").error, HasSubstr("shut down"));
}

}  // namespace
