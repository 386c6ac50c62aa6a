#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "server/PracticeServer.h"
#include "server/state/Store.h"
#include "server/wire/LastAnswers.h"
#include "server/wire/Reply.h"
#include "server/world/Chance.h"
#include "server/world/Tables.h"

namespace server {

struct Route;

/// The server without its sockets. It serves one caller at a time, from any thread.
class Service {
 public:
  /// What is known of one WebSocket connection.
  struct Peer {
    int64_t uid = 0;  ///< 0 until it has logged in.
  };

  /// Throws when the tables or the database cannot be used.
  explicit Service(const Options& options);

  /// Answers one HTTP request in one transaction, and returns the response body. A request that is refused has a body
  /// too; there is none only when the server itself failed, so that the game keeps the action and tries again.
  std::optional<std::string> serve(std::string_view path, std::string_view form, Link link = Link::Kept);

  /// Returns the answer to one WebSocket message, or the empty text when it has none.
  std::string hear(Peer& peer, std::string_view message);
  void hangUp(Peer& peer);

  /// See `PracticeServer::fact`.
  std::optional<int64_t> fact(int64_t uid, std::string_view name);
  /// See `PracticeServer::note`.
  std::optional<std::string> note(int64_t uid, std::string_view name);

 private:
  Seconds now() const { return clock_() / 1000; }
  /// Returns the body of the answer once its changes are committed.
  std::string carryOut(const Route& route, const Request& request);
  void signOff(Peer& peer);

  std::mutex mutex_;
  Clock clock_;
  Preset preset_;
  Tables tables_;
  Store store_;
  Chance chance_;
  LastAnswers lastAnswers_;
  std::map<int64_t, int> connections_;  ///< By uid.
};

}  // namespace server
