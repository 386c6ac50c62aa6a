#include "server/wire/LastAnswers.h"

#include <utility>

#include "Utils/codec/MD5.h"

namespace server {

LastAnswers::Attempt::Attempt(std::string_view path, const Request& request, Link link)
    : uid(request.number("uid")),
      digest(MD5(std::string(path) + ' ' + request.text("sid") + ' ' + request.text("handle") + ' ' + request.action())
                 .toString()),
      number(request.has("msgnums") ? request.text("msgnums") : ""),
      link(link) {}

const std::string* LastAnswers::recall(const Attempt& attempt) {
  const auto found = byUid_.find(attempt.uid);
  if (found == byUid_.end()) return nullptr;
  Exchange& last = found->second;
  last.keepsConnections = last.keepsConnections || attempt.link == Link::Kept;
  if (attempt.digest != last.attempt.digest) return nullptr;

  // An HTTP library that finds its connection dead may send the same bytes again without telling the game.
  const bool verbatim = !attempt.number.empty() && attempt.number == last.attempt.number;
  // No time limit: three attempts of up to 30 seconds each, and a pause before any of them, are all one request.
  const bool reconnected = last.keepsConnections && attempt.link == Link::New;
  if (!verbatim && !reconnected) return nullptr;
  last.attempt.number = attempt.number;
  return &last.answer;
}

void LastAnswers::remember(const Attempt& attempt, std::string answer) {
  const auto found = byUid_.find(attempt.uid);
  const bool keeps = (found != byUid_.end() && found->second.keepsConnections) || attempt.link == Link::Kept;
  byUid_.insert_or_assign(attempt.uid, Exchange{attempt, std::move(answer), keeps});
}

}  // namespace server
