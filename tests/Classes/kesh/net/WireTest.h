#pragma once

#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "helpers/Json.h"
#include "helpers/ServerClock.h"
#include "helpers/Settings.h"
#include "helpers/Zlib.h"
#include "kesh/net/HttpClient.h"
#include "kesh/state/LogicInfo.h"
#include "support/EngineTest.h"
#include "support/GameTest.h"
#include "support/Tables.h"

namespace kesh {

/// A player with a session, seen from the server's end of the wire.
class WireTest : public support::EngineTest, public NotifyListener {
 protected:
  static constexpr const char* kBaseUrl = "http://game.test/q5serv/v4/";

  WireTest() {
    support::installDefaultTables();
    support::addMessageBoxes(*this);
    settings().serverHost = "game.test";
    setServerTime(5'000'000);
    state.myInfo.uid = 7;
    state.myInfo.sessionId = 8;
    state.myInfo.handle = "h/1";
    state.addListener(this);
  }

  ~WireTest() override { state.removeListener(this); }

  bool onNotify(int id, const void* data) override {
    notifications.push_back(id);
    notifiedValue = fromNotifyData(data);
    return true;
  }

  static std::string packed(const std::string& text) { return std::to_string(text.size()) + " " + zlibPack(text); }

  /// Answers the request in flight; no time passes.
  void answer(const std::string& body = "") {
    transport.respond(body);
    frame(0);
  }

  void fail(int times = 1) {
    for (int i = 0; i < times; ++i) {
      transport.fail();
      frame(0);
    }
  }

  /// Answers until the queue is empty, and returns the parameter texts without the session and the suffix.
  std::vector<std::string> drain() {
    std::vector<std::string> texts;
    while (transport.unanswered() > 0) {
      const engine::HttpCall& call = transport.calls.back();
      const std::string text = call.url + call.body;
      const std::size_t begin = text.find("ctrl=");
      texts.push_back(text.substr(begin, text.rfind("&systime=") - begin));
      answer();
    }
    return texts;
  }

  LogicInfo& state = *LogicInfo::getSingleton();
  HttpClient& client = *HttpClient::getSingleton();
  std::vector<int> notifications;
  int notifiedValue = 0;
};

}  // namespace kesh
