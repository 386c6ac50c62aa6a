#include "kesh/net/HttpClient.h"

#include <algorithm>
#include <cstddef>
#include <functional>
#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Singleton.h"
#include "helpers/ServerClock.h"
#include "helpers/Settings.h"
#include "helpers/TextHelpers.h"
#include "kesh/net/Params.h"
#include "kesh/state/LogicInfo.h"

namespace kesh {
namespace {

constexpr int kConnectTimeoutSeconds = 10;
constexpr int kReadTimeoutSeconds = 20;
constexpr int kMaxAttempts = 3;
constexpr std::size_t kMaxLoggedUrlLength = 1024;

/// Asks for a packed reply. That is all that a request without a session has in common with the rest.
std::string makeCommonPostParamEx(const std::string& params) { return "zlib=1&" + params; }

std::string makeCommonPostParam(const std::string& params) {
  const UserInfo& player = LogicInfo::getSingleton()->myInfo;
  return formatString("uid=%d&sid=%d&handle=%s&", player.uid, player.sessionId, player.handle.c_str()) +
         makeCommonPostParamEx(params);
}

/// Differs for every attempt, a retry included.
std::string attemptSuffix() {
  int& counter = LogicInfo::getSingleton()->msgNums;
  counter = static_cast<int>(int64_t{counter} + 1);
  const int64_t now = getServerSeconds();
  return (now > 0 ? "&systime=" + std::to_string(now) : "") + "&msgnums=" + std::to_string(counter);
}

std::size_t hashOf(const SavedAction& action) {
  return std::hash<std::string>()(action.endpoint + '?' + action.params) ^ std::size_t{action.isPost};
}

/// Leaves out the query, which holds the session.
void outputLog(const std::string& url) {
  std::string line = url.substr(0, std::min(url.find('?'), kMaxLoggedUrlLength));
  std::ranges::replace(line, '%', ' ');
  engine::log("%s", line.c_str());
}

}  // namespace

HttpClient* HttpClient::getSingleton() {
  static engine::Singleton<HttpClient> instance;
  return &instance.get([] { return new HttpClient; });
}

HttpClient::HttpClient() {
  engine::http().setConnectTimeout(kConnectTimeoutSeconds);
  engine::http().setReadTimeout(kReadTimeoutSeconds);
}

unsigned HttpClient::flagsOf(bool dropOnFail, bool persist, bool common) {
  return (dropOnFail ? Droppable : Plain) | (persist ? Persist : Plain) | (common ? Plain : Anonymous);
}

void HttpClient::doHttpRequestPost(const std::string& name, const std::string& params, bool dropOnFail, bool persist,
                                   bool common) {
  pushRequest({.isPost = true, .endpoint = name, .params = params}, flagsOf(dropOnFail, persist, common));
}

void HttpClient::doHttpRequest(const std::string& name, const std::string& params, bool dropOnFail, bool persist,
                               bool common) {
  pushRequest({.isPost = false, .endpoint = name, .params = params}, flagsOf(dropOnFail, persist, common));
}

bool HttpClient::post(const std::string& endpoint, const Params& params, unsigned flags) {
  if ((flags & Guarded) && savedActionsWait()) return false;
  SavedAction action{.isPost = true, .endpoint = endpoint, .params = params.text()};
  if (flags & Persist) {
    LogicInfo& state = *LogicInfo::getSingleton();
    state.sendHeldPayments();
    // Coming first after a login, an action that is the same as the last one that the server took is taken for that
    // one sent again, its answer lost. Something else in between keeps two purchases of the same thing apart.
    if (!(flags & Restates) &&
        std::ranges::find(persistedSinceRestated_, hashOf(action)) != persistedSinceRestated_.end()) {
      state.keepActionsApart();
    }
  }
  return pushRequest(std::move(action), flags);
}

bool HttpClient::pushRequest(SavedAction action, unsigned flags) {
  const nimbo::AutoLock lock(requestLock_);
  if (flags & Persist) {
    if (flags & Restates) {
      persistedSinceRestated_.clear();
    } else {
      persistedSinceRestated_.push_back(hashOf(action));
    }
  }
  // Once the game has given up, the server has not seen the answers that it missed, and would take what came now for a
  // sign that they arrived. Until the next start's login an action waits behind those given up, and nothing is asked.
  if (givenUp_) {
    if (!(flags & Persist)) return false;
    strandedActions().push_back(std::move(action));
    return save();
  }
  _RequestNode& node = requests_.emplace_back();
  node.request = engine::HttpRequest::create();
  node.request->method = action.isPost ? engine::HttpMethod::Post : engine::HttpMethod::Get;
  node.request->tag = action.isPost ? "POST kesh" : "GET kesh";
  node.request->onResponse = {this, &HttpClient::onHttpRequestCompleted};
  node.text = (flags & Anonymous) ? makeCommonPostParamEx(action.params) : makeCommonPostParam(action.params);
  node.action = std::move(action);
  node.dropOnFail = flags & Droppable;
  node.persist = flags & Persist;

  const bool safe = !node.persist || save();
  if (!inFlight_ && !LogicInfo::getSingleton()->pausing) sendRequest();
  return safe;
}

void HttpClient::sendRequest() {
  const _RequestNode& node = requests_.front();
  engine::HttpRequest& request = *node.request;
  request.url = gameServerUrl() + node.action.endpoint;
  if (node.action.isPost) {
    request.body = node.text + attemptSuffix();
  } else {
    request.url += "?" + node.text + attemptSuffix();
  }
  outputLog(request.url);
  inFlight_ = &request;
  engine::http().send(&request);
}

void HttpClient::onHttpRequestCompleted(const engine::HttpResponse& response) {
  engine::log("onHttpRequestCompleted");
  engine::log("%s completed", response.request->tag.c_str());
  engine::log("response code: %d", response.status);
  onRequestCompleted(response);
}

void HttpClient::onRequestCompleted(const engine::HttpResponse& response) {
  const nimbo::AutoLock lock(requestLock_);
  // The answer to a request that a reset dropped says nothing about the one that is in front now.
  if (response.request != inFlight_) return;
  if (response.succeeded) {
    failures_ = 0;
    onRequestDone();
    queueReply(response.body);
  } else {
    engine::log("response failed");
    engine::log("error buffer: %s", response.error.c_str());
    onRequestFailed();
  }
}

void HttpClient::onRequestFailed() {
  if (requests_.front().dropOnFail) {
    onRequestDone();
  } else if (++failures_ < kMaxAttempts) {
    sendRequest();
  } else {
    clearRequestList();
    givenUp_ = true;
    LogicInfo::getSingleton()->onNotify(NOTIFY_NET_DISCONNECT);
  }
}

void HttpClient::onRequestDone() {
  const bool persisted = requests_.front().persist;
  requests_.pop_front();
  inFlight_ = nullptr;
  if (persisted) save();
  if (!requests_.empty()) sendRequest();
}

void HttpClient::clearRequestList() {
  const nimbo::AutoLock lock(requestLock_);
  stranded_ = unansweredActions();
  requests_.clear();
  inFlight_ = nullptr;
  failures_ = 0;
}

}  // namespace kesh
