#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "server/wire/Request.h"

namespace server {

/// Whether an HTTP request came over a connection that has carried an answer before.
enum class Link { Kept, New };

/// Each player's latest answer, for when it is lost on the way and the game sends the request again.
///
/// The game counts a retry like any other request, so by its text it is a second purchase of the same thing. The
/// connection tells the two apart: a client that keeps its connection gives it up only when an exchange has failed,
/// and tries the failed request again before it sends anything else. So once a player's client has shown that it keeps
/// its connections, a request like the last one, on a fresh connection, is that one again, however long its attempts
/// took and however long a pause held the queue between them. Within a session that is the whole rule; a retry that
/// comes after the next login carries a new session, and the login's own rule knows it.
class LastAnswers {
 public:
  struct Attempt {
    /// The request must carry a session.
    Attempt(std::string_view path, const Request& request, Link link);

    int64_t uid;
    std::string digest;  ///< Of all that a retry leaves as it was, the session included.
    std::string number;  ///< "msgnums"; empty without one.
    Link link;
  };

  /// The answer that the attempt has been given already; null unless it is a retry.
  const std::string* recall(const Attempt& attempt);
  void remember(const Attempt& attempt, std::string answer);

 private:
  struct Exchange {
    Attempt attempt;
    std::string answer;
    /// Some request came over a connection that had carried an answer before. A client that opens a connection for
    /// each request would have every second purchase taken for the first one again.
    bool keepsConnections = false;
  };

  std::map<int64_t, Exchange> byUid_;
};

}  // namespace server
