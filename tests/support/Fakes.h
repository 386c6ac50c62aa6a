#pragma once

#include <atomic>
#include <deque>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/core/Clock.h"
#include "engine/net/Transport.h"
#include "engine/platform/Platform.h"

namespace support {

/// Moves only when told to; a sleep moves it and returns at once.
class FakeClock : public engine::Clock {
 public:
  static constexpr std::int64_t kStartMs = 1'700'000'000'000;

  std::int64_t nowMs() const override { return nowMs_; }
  void sleepMs(std::int64_t ms) override { advanceMs(ms); }
  void advanceMs(std::int64_t ms) { nowMs_ += ms; }
  void setMs(std::int64_t ms) { nowMs_ = ms; }

 private:
  std::atomic<std::int64_t> nowMs_ = kStartMs;
};

/// Keeps what is sent, for the test to answer. An answer reaches the game in the next frame.
class FakeTransport : public engine::Transport {
 public:
  struct Socket {
    std::string url;
    engine::SocketEvents events;
    std::vector<std::string> sent;
    bool closed = false;  ///< Asked to close, or dropped.
  };

  /// Answers the oldest unanswered request.
  void respond(std::string body, int status = 200) { finish({status, std::move(body), ""}); }
  void fail() { finish({0, "", "connection refused"}); }
  std::size_t unanswered() const { return waiting_.size(); }

  void fetch(engine::HttpCall call, std::function<void(engine::HttpOutcome)> done) override {
    calls.push_back(std::move(call));
    waiting_.push_back(std::move(done));
  }

  std::unique_ptr<engine::SocketLink> connect(const std::string& url, engine::SocketEvents events) override {
    if (refusesSockets) return nullptr;
    sockets.push_back(std::make_shared<Socket>(Socket{url, std::move(events), {}, false}));
    return std::make_unique<Link>(sockets.back());
  }

  std::vector<engine::HttpCall> calls;  ///< Every request so far, answered or not.
  std::vector<std::shared_ptr<Socket>> sockets;
  bool refusesSockets = false;

 private:
  class Link : public engine::SocketLink {
   public:
    explicit Link(std::shared_ptr<Socket> socket) : socket_(std::move(socket)) {}
    ~Link() override { socket_->closed = true; }
    void send(std::string text) override { socket_->sent.push_back(std::move(text)); }
    void close() override {
      socket_->closed = true;
      socket_->events.ended(false);
    }

   private:
    std::shared_ptr<Socket> socket_;
  };

  void finish(engine::HttpOutcome outcome) {
    const auto done = std::move(waiting_.at(0));
    waiting_.pop_front();
    done(std::move(outcome));
  }

  std::deque<std::function<void(engine::HttpOutcome)>> waiting_;
};

/// Records the calls. A method returns its entry of `results`, or nothing at all when it is listed as `missing`.
class FakePlatform : public engine::Platform {
 public:
  struct Call {
    std::string name;
    std::vector<engine::PlatformValue> arguments;
  };

  std::optional<engine::PlatformValue> call(const engine::PlatformMethod& method,
                                            std::span<const engine::PlatformValue> arguments) override {
    const std::string name(method.name);
    if (missing.contains(name)) return std::nullopt;
    calls.push_back({name, {arguments.begin(), arguments.end()}});
    return results[name];
  }

  std::vector<Call> callsOf(std::string_view name) const {
    std::vector<Call> found = calls;
    std::erase_if(found, [&](const Call& call) { return call.name != name; });
    return found;
  }

  std::map<std::string, engine::PlatformValue> results;
  std::set<std::string> missing;
  std::vector<Call> calls;
};

/// Records file names without their folder. It hears only of files that exist.
class FakeAudio : public engine::AudioDevice {
 public:
  void preload(const std::string&) override {}
  void playEffect(const std::string& path) override { effects.push_back(nameOf(path)); }
  void playMusic(const std::string& path, bool) override { music = nameOf(path); }
  void setMusicPaused(bool) override {}
  void stopMusic() override { music.clear(); }
  void setMusicVolume(float) override {}

  std::vector<std::string> effects;
  std::string music;

 private:
  static std::string nameOf(const std::string& path) { return path.substr(path.rfind('/') + 1); }
};

}  // namespace support
