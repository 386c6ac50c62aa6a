/*
 * Turns the bodies of answered requests into text, queues them, and hands them to the listeners. A
 * body is unpacked on arrival, while parsing waits until onIdle takes the text from the queue, one
 * per call. Queue and listener list share replyLock_, which onIdle still holds when procCtrl takes
 * it again, so the lock must be re-entrant.
 */
#include <algorithm>
#include <cstddef>

#include "engine/core/Log.h"
#include "helpers/Json.h"
#include "helpers/TextHelpers.h"
#include "helpers/Zlib.h"
#include "kesh/net/HttpClient.h"
#include "kesh/shell/Listeners.h"

namespace kesh {
namespace {

constexpr int kMaxReplySize = 16 << 20;

/// A body is the length of the text, a blank and the text as a zlib stream; one without a length is the text itself.
std::optional<std::string> unpackReply(std::string_view body) {
  const std::size_t blank = body.find(' ');
  const int statedLength = blank == std::string_view::npos ? 0 : parseInt(body.substr(0, blank));
  if (statedLength == 0) return std::string(body);
  // Checked before unpacking, so a body cannot claim more than 16 MiB.
  if (statedLength < 0 || statedLength > kMaxReplySize) return std::nullopt;

  std::optional<std::string> text = zlibUnpack(body.substr(blank + 1), statedLength);
  // Cuts at the first NUL: "ab\0\0" shrinks from 4 to 2. Without one, find gives npos and the size
  // stays.
  if (text) text->resize(std::min(text->size(), text->find('\0')));
  return text;
}

}  // namespace

void HttpClient::queueReply(std::string_view body) {
  const nimbo::AutoLock lock(replyLock_);
  // A body that fails to unpack is dropped; its request has already left the queue and is not sent
  // again.
  if (std::optional<std::string> text = unpackReply(body)) replies_.push(std::move(*text));
}

void HttpClient::onIdle() {
  const nimbo::AutoLock lock(replyLock_);
  if (replies_.empty()) return;
  const std::string text = std::move(replies_.front());
  replies_.pop();

  const std::optional<Json::Value> reply = parseJson(text);
  if (!reply || !reply->isObject()) return;
  if (getString(*reply, "cid") != "cmbmsg") return procCtrl(*reply);

  // No reply has more parts than bytes, whatever it claims.
  const int parts = std::min(getInt(*reply, "nums"), static_cast<int>(text.size()));
  // With "nums" 2 this dispatches c0, then c1; zero or less dispatches nothing.
  for (int part = 0; part < parts; ++part) procCtrl(getMember(*reply, formatString("c%d", part)));
}

void HttpClient::procCtrl(const Json::Value& reply) {
  const nimbo::AutoLock lock(replyLock_);
  dispatching_ = true;
  bool withheld = false;
  for (auto entry = listeners_.begin(); entry != listeners_.end();) {
    if (*entry && !withheld) withheld = !(*entry)->onProc(reply);
    // Runs even once the reply is withheld, so removals still complete. Releasing nulls the entry,
    // which the next line erases.
    if (*entry && (*entry)->removed) releaseListener(*entry);
    entry = *entry ? std::next(entry) : listeners_.erase(entry);
  }
  dispatching_ = false;
}

void HttpClient::addListener(NetListener* listener) {
  engine::log("add pListener: 0x%p", static_cast<void*>(listener));
  const nimbo::AutoLock lock(replyLock_);
  eraseEntryOf(listener);
  listener->removed = false;
  listeners_.push_back(listener);
}

void HttpClient::removeListener(NetListener* listener) {
  engine::log("remove pListener: 0x%p", static_cast<void*>(listener));
  const nimbo::AutoLock lock(replyLock_);
  if (!listener || std::ranges::find(listeners_, listener) == listeners_.end()) return;
  if (dispatching_) {
    // If its turn has passed, the release waits for the next dispatch.
    listener->removed = true;
  } else {
    releaseListener(listener);
  }
}

void HttpClient::eraseEntryOf(NetListener* listener) {
  // Nulling instead of erasing keeps procCtrl's iterator valid.
  std::ranges::replace(listeners_, listener, nullptr);
  if (!dispatching_) listeners_.remove(nullptr);
}

void HttpClient::releaseListener(NetListener* listener) {
  eraseEntryOf(listener);
  // A copy, because the callback may destroy the listener that holds it.
  if (const auto release = listener->releaseCallback) release();
}

void HttpClient::reset() {
  clearRequestList();
  const nimbo::AutoLock lock(replyLock_);
  std::ranges::fill(listeners_, nullptr);
}

void HttpClient::onHelloWorldRelease() { heldBootScene = nullptr; }

}  // namespace kesh
