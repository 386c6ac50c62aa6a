/*
 * Sends requests through the current transport and hands each outcome to its callback on the main
 * thread. send() files the callback under a new id, and deliver() takes it out by that id.
 */
#include "engine/net/Http.h"

#include "engine/core/MainThread.h"
#include "engine/core/Singleton.h"

namespace engine {

void Http::send(HttpRequest* request) {
  if (!request) return;
  const int id = nextId_++;
  pending_[id] = {request, request->onResponse.target(), request->onResponse};

  // May run on any thread, so it only posts and leaves pending_ alone. A missing transport is
  // reported this way too, so the callback never runs inside send().
  const auto done = [this, id](HttpOutcome outcome) {
    postToMainThread([this, id, outcome = std::move(outcome)]() mutable { deliver(id, std::move(outcome)); });
  };
  if (!transport()) return done({0, "", "there is no network"});
  transport()->fetch({request->method, request->url, request->headers, request->body, connectTimeout_, readTimeout_},
                     done);
}

void Http::deliver(int id, HttpOutcome outcome) {
  constexpr int kOk = 200;
  // Removed before the callback runs, so pendingCount() no longer counts it and the callback may
  // send again.
  const auto entry = pending_.extract(id);
  if (!entry) return;
  const bool succeeded = outcome.status == kOk;
  if (!succeeded && outcome.error.empty()) outcome.error = "status " + std::to_string(outcome.status);
  entry.mapped().onResponse(
      {entry.mapped().request, outcome.status, succeeded, std::move(outcome.error), std::move(outcome.body)});
}

Http& http() {
  static Singleton<Http> instance;
  return instance.get();
}

}  // namespace engine
