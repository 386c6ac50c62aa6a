/*
 * Keeps one connection to the chat server and restores it when it fails. Attempts come in rounds
 * of three with a fixed spacing; after a failed round comes a pause that doubles each time up to a
 * limit, and a successful opening resets it. Once open, the connection triggers a login if the
 * player has a session, and each incoming JSON object goes to all modules.
 */
#include "kesh/net/SocketClient.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Singleton.h"
#include "helpers/Json.h"
#include "helpers/Settings.h"
#include "kesh/state/LogicInfo.h"

namespace kesh {
namespace {

constexpr int kAttemptsInARound = 3;

}  // namespace

SocketClient* SocketClient::getSingleton() {
  static engine::Singleton<SocketClient> instance;
  return &instance.get([] { return new SocketClient; });
}

SocketClient::SocketClient() : modules_{&modUser, &modWorldChat, &modClan} {}

SocketClient::~SocketClient() { engine::scheduler().unscheduleAll(&retryTimer_); }

bool SocketClient::init() {
  // Makes further calls harmless, and onNeedLogin relies on the mark so as not to connect before
  // init.
  if (started_) return true;
  started_ = true;
  startRound();
  return true;
}

void SocketClient::RetryTimer::nextAttempt(float) { SocketClient::getSingleton()->onAttemptDue(); }

void SocketClient::RetryTimer::nextRound(float) { SocketClient::getSingleton()->onPauseOver(); }

engine::Scheduler::Method SocketClient::method(Wait wait) {
  return static_cast<engine::Scheduler::Method>(wait == Wait::ForAttempt ? &RetryTimer::nextAttempt
                                                                         : &RetryTimer::nextRound);
}

void SocketClient::startTimer(Wait wait, float seconds) {
  // Scheduled anew, so that the time counts from now.
  stopTimer(wait);
  engine::scheduler().schedule(&retryTimer_, method(wait), seconds, false);
}

void SocketClient::stopTimer(Wait wait) { engine::scheduler().unschedule(&retryTimer_, method(wait)); }

void SocketClient::startRound() {
  // A live connection or an attempt already scheduled means that a round is under way; starting
  // another would refill its attempts.
  if (ending_ || current_ || attemptDue_) return;
  stopTimer(Wait::ForRound);
  attemptsLeft_ = kAttemptsInARound;
  connect();
}

void SocketClient::endRound() {
  if (!ending_) startTimer(Wait::ForRound, pause_);
}

void SocketClient::onAttemptDue() {
  stopTimer(Wait::ForAttempt);
  attemptDue_ = false;
  connect();
}

void SocketClient::onPauseOver() {
  stopTimer(Wait::ForRound);
  // The pause just spent is doubled for the next failure, so rounds follow after p, 2p, 4p and so
  // on up to the limit.
  pause_ = std::min(pause_ * 2, kLongestRetryPauseSeconds);
  startRound();
}

void SocketClient::connect() {
  if (attemptsLeft_ <= 0 || current_) return;
  // Counted before opening, so an attempt that fails at once is used up too.
  --attemptsLeft_;
  auto connection = std::make_unique<engine::WebSocket>();
  if (!connection->open(*this, "ws://" + settings().chatHost + ":" + std::to_string(settings().chatPort))) {
    // No event will come of it to go on with the round.
    endRound();
    return;
  }
  // Only a borrowed pointer: connections_ owns the object, also after current_ has let go of it.
  current_ = connection.get();
  connections_.push_back(std::move(connection));
}

void SocketClient::send(const std::string& text) {
  // Without a connection the text is dropped, not queued.
  if (current_) current_->send(text);
}

void SocketClient::addMod(NetModBase* module) { modules_.push_back(module); }

void SocketClient::onNeedLogin() {
  // No login is sent here: onOpen calls this method again once the new connection stands.
  if (started_ && !current_) {
    startRound();
    return;
  }
  const UserInfo& player = LogicInfo::getSingleton()->myInfo;
  if (player.sessionId > 0 && connected && !loggedIn) modUser.login(player.uid, player.sessionId);
}

void SocketClient::onExit() {
  // Set before the close, so that the events it causes do not schedule another attempt.
  ending_ = true;
  attemptsLeft_ = 0;
  attemptDue_ = false;
  engine::scheduler().unscheduleAll(&retryTimer_);
  if (current_) current_->close();
}

void SocketClient::onOpen(engine::WebSocket*) {
  engine::log("socketclient connected.");
  pause_ = kRetryPauseSeconds;
  loggedIn = false;
  connected = true;
  onNeedLogin();
}

void SocketClient::onMessage(engine::WebSocket*, std::string_view data) {
  if (const auto message = parseJson(data); message && message->isObject()) {
    for (NetModBase* module : modules_) module->onMessage(*message);
  }
  engine::log("socket recv message.");
}

void SocketClient::onClose(engine::WebSocket* connection) {
  connected = false;
  loggedIn = false;
  // The object may be destroyed only once it is fully closed. The erase below ends its life, so
  // connection must not be used after it.
  if (connection->getReadyState() != engine::WebSocket::State::Closed) return;
  replaceIfCurrent(connection);
  std::erase_if(connections_, [connection](const auto& owned) { return owned.get() == connection; });
  engine::log("socket closed.");
}

void SocketClient::onError(engine::WebSocket* connection, engine::WebSocket::Error error) {
  if (error == engine::WebSocket::Error::ConnectionFailure) {
    // Detached before closing, so the onClose that follows no longer finds it current and does not
    // schedule a second attempt for the same failure.
    replaceIfCurrent(connection);
    connection->close();
  }
  engine::log("socket error, error code: %d", static_cast<int>(error));
}

void SocketClient::replaceIfCurrent(const engine::WebSocket* connection) {
  if (connection != current_) return;
  current_ = nullptr;
  if (ending_) return;
  // After the first failure of a round two attempts are left and the next is timed; after the
  // third none is, and the long pause begins.
  if (attemptsLeft_ <= 0) {
    endRound();
    return;
  }
  attemptDue_ = true;
  startTimer(Wait::ForAttempt, kAttemptSpacingSeconds);
}

}  // namespace kesh
