#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>

namespace server {

/// Thrown to end a request: whatever it changed is rolled back, and the player gets this in place of its replies.
struct Refusal : std::runtime_error {
  /// The values travel as "msgid", which the game takes as the kind of the message box that it opens.
  enum Kind {
    Repeated = 0,    ///< The request has had its effect already. The game only logs this.
    OutOfStep = -3,  ///< The game's state differs from the server's. The game restarts, which mends that.
    BadSession = -4,
    NoLives = 127,
    Denied = 200,  ///< The player is shown the text.
    Malformed = 201,
  };

  Refusal(Kind kind, const std::string& text) : std::runtime_error(text), kind(kind) {}

  Kind kind;
};

inline void require(bool condition, Refusal::Kind kind, const char* otherwise) {
  if (!condition) throw Refusal(kind, otherwise);
}

/// The form-encoded parameters of a request. A reader refuses the request when its parameter is missing or unfit.
class Request {
 public:
  explicit Request(std::string_view form);

  bool has(std::string_view name) const { return values_.contains(name); }
  const std::string& text(std::string_view name, std::size_t maxBytes = std::string::npos) const;
  int64_t number(std::string_view name, int64_t min = INT32_MIN, int64_t max = INT32_MAX) const;
  int64_t amount(std::string_view name) const { return number(name, 0); }

  /// The parameters less those that change when the game sends a saved action again.
  std::string action() const;

 private:
  std::map<std::string, std::string, std::less<>> values_;
};

/// The name of entry `index` of a list, such as "pid3".
inline std::string indexed(const char* stem, int64_t index) {
  // Appended to the stem rather than the number put behind it: inserting at the front of a temporary is a copy that
  // GCC 12 at -O3 takes for an overlapping one.
  std::string name = stem;
  name += std::to_string(index);
  return name;
}

}  // namespace server
