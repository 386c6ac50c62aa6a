#include "kesh/net/SocketClient.h"

#include <algorithm>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Singleton.h"
#include "helpers/Json.h"
#include "helpers/Settings.h"
#include "kesh/state/LogicInfo.h"

namespace kesh {
namespace {

constexpr int kMaxAttempts = 3;
constexpr int kPauseAfterCloseMs = 500;

}  // namespace

SocketClient* SocketClient::getSingleton() {
  static engine::Singleton<SocketClient> instance;
  return &instance.get([] { return new SocketClient; });
}

SocketClient::SocketClient() : modules_{&modUser, &modWorldChat, &modClan} {}

SocketClient::~SocketClient() { engine::scheduler().unscheduleAll(&retryTimer_); }

bool SocketClient::init() {
  if (started_) return true;
  started_ = true;
  engine::scheduler().schedule(&retryTimer_, static_cast<engine::Scheduler::Method>(&RetryTimer::tick),
                               kRetryPauseSeconds, false);
  reconnect();
  return true;
}

void SocketClient::RetryTimer::tick(float) { SocketClient::getSingleton()->onRetryTick(); }

void SocketClient::onRetryTick() {
  constexpr int kMostTicksBetweenRounds = static_cast<int>(kLongestRetryPauseSeconds / kRetryPauseSeconds);
  if (current_ || ++ticksWithoutConnection_ < ticksBetweenRounds_) return;
  ticksWithoutConnection_ = 0;
  ticksBetweenRounds_ = std::min(ticksBetweenRounds_ * 2, kMostTicksBetweenRounds);
  reconnect();
}

void SocketClient::reconnect() {
  if (ending_ || current_) return;
  attemptsLeft_ = kMaxAttempts;
  connect();
}

void SocketClient::connect() {
  if (attemptsLeft_ <= 0 || current_) return;
  --attemptsLeft_;
  auto connection = std::make_unique<engine::WebSocket>();
  if (!connection->open(*this, "ws://" + settings().chatHost + ":" + std::to_string(settings().chatPort))) return;
  current_ = connection.get();
  connections_.push_back(std::move(connection));
}

void SocketClient::send(const std::string& text) {
  if (current_) current_->send(text);
}

void SocketClient::addMod(NetModBase* module) { modules_.push_back(module); }

void SocketClient::onNeedLogin() {
  if (started_ && !current_) {
    reconnect();
    return;
  }
  const UserInfo& player = LogicInfo::getSingleton()->myInfo;
  if (player.sessionId > 0 && connected && !loggedIn) modUser.login(player.uid, player.sessionId);
}

void SocketClient::onExit() {
  ending_ = true;
  attemptsLeft_ = 0;
  engine::scheduler().unscheduleAll(&retryTimer_);
  if (current_) current_->close();
}

void SocketClient::onOpen(engine::WebSocket*) {
  engine::log("socketclient connected.");
  ticksWithoutConnection_ = 0;
  ticksBetweenRounds_ = 1;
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
  if (connection->getReadyState() != engine::WebSocket::State::Closed) return;
  replaceIfCurrent(connection);
  engine::wallClock().sleepMs(kPauseAfterCloseMs);
  std::erase_if(connections_, [connection](const auto& owned) { return owned.get() == connection; });
  engine::log("socket closed.");
}

void SocketClient::onError(engine::WebSocket* connection, engine::WebSocket::Error error) {
  if (error == engine::WebSocket::Error::ConnectionFailure) {
    replaceIfCurrent(connection);
    connection->close();
  }
  engine::log("socket error, error code: %d", static_cast<int>(error));
}

void SocketClient::replaceIfCurrent(const engine::WebSocket* connection) {
  if (connection != current_) return;
  current_ = nullptr;
  connect();
}

}  // namespace kesh
