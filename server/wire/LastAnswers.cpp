#include "server/wire/LastAnswers.h"

#include <utility>

#include "Utils/codec/MD5.h"

namespace server {
namespace {

/// The game gives an attempt 30 seconds.
constexpr Seconds kLongestRetryDelay = 35;

}  // namespace

LastAnswers::Attempt::Attempt(std::string_view path, const Request& request, Link link, Seconds time)
    : uid(request.number("uid")),
      digest(MD5(std::string(path) + ' ' + request.text("sid") + ' ' + request.text("handle") + ' ' + request.action())
                 .toString()),
      number(request.has("msgnums") ? request.text("msgnums") : ""),
      link(link),
      time(time) {}

const std::string* LastAnswers::recall(const Attempt& attempt) {
  const auto found = byUid_.find(attempt.uid);
  if (found == byUid_.end()) return nullptr;
  Attempt& last = found->second.attempt;
  if (attempt.digest != last.digest || attempt.time - last.time > kLongestRetryDelay) return nullptr;

  // An HTTP library that finds its connection dead may send the same bytes again without telling the game.
  const bool verbatim = !attempt.number.empty() && attempt.number == last.number;
  const bool reconnected = last.link == Link::Kept && attempt.link == Link::New;
  if (!verbatim && !reconnected) return nullptr;
  last.time = attempt.time;
  return &found->second.answer;
}

void LastAnswers::remember(const Attempt& attempt, std::string answer) {
  byUid_.insert_or_assign(attempt.uid, Exchange{attempt, std::move(answer)});
}

}  // namespace server
