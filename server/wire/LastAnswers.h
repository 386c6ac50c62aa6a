#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "server/wire/Request.h"
#include "server/world/Kinds.h"

namespace server {

/// Whether an HTTP request came over a connection that has carried an answer before.
enum class Link { Kept, New };

/// Each player's latest answer, for when it is lost on the way and the request comes again at once.
///
/// The game counts a retry like any other request, so by its text it is a second purchase of the same thing. The
/// connection tells the two apart: a client that keeps its connection gives it up only when an exchange has failed.
class LastAnswers {
 public:
  struct Attempt {
    /// The request must carry a session.
    Attempt(std::string_view path, const Request& request, Link link, Seconds time);

    int64_t uid;
    std::string digest;  ///< Of all that a retry leaves as it was, the session included.
    std::string number;  ///< "msgnums"; empty without one.
    Link link;
    Seconds time;
  };

  /// The answer that the attempt has been given already; null unless it is a retry.
  const std::string* recall(const Attempt& attempt);
  void remember(const Attempt& attempt, std::string answer);

 private:
  struct Exchange {
    Attempt attempt;
    std::string answer;
  };

  std::map<int64_t, Exchange> byUid_;
};

}  // namespace server
