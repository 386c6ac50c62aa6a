#pragma once

#include <gmock/gmock.h>
#include <json/json.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "server/Service.h"
#include "support/TempDir.h"

namespace server {

/// The replies in one response body.
class Replies {
 public:
  explicit Replies(const std::string& body);

  std::vector<Json::Value> all(const std::string& name) const;
  /// The first of that name, or null.
  Json::Value operator[](const std::string& name) const;
  std::vector<std::string> names() const;
  /// How the request was refused, if it was.
  std::optional<Refusal::Kind> refusal() const;

 private:
  std::vector<Json::Value> replies_;
};

/// What a device holds after a login.
struct Device {
  std::string id;
  int uid = 0;
  int sid = 0;
  std::string handle{};
  std::optional<Replies> login{};

  void adopt(const Replies& replies);
  std::string prefix() const;
  /// The "x=..&y=.." of a building of that kind, counted from 0, as the login listed it.
  std::string cellOf(int kind, std::size_t which = 0) const;
  Json::Value building(int kind, std::size_t which = 0) const;
};

/// Plays the game's side of the wire by hand, against the sample tables.
class ServiceTest : public testing::Test {
 protected:
  explicit ServiceTest(Preset preset = Preset::Veteran) { start(preset); }

  /// Starts the server, or starts it again, on the test's database.
  void start(Preset preset);
  Replies send(const std::string& endpoint, const std::string& form);
  Replies ask(const Device& device, const std::string& endpoint, const std::string& parameters);
  /// Fails the test when the request is refused.
  Replies act(const Device& device, const std::string& endpoint, const std::string& parameters);

  /// Only the login request, as at a start with saved actions.
  void connect(Device& device);
  /// The login, and the request for the mail that ends it.
  void logIn(Device& device);
  Device registered(const std::string& id);

  int64_t fact(const Device& device, const std::string& name) { return service->fact(device.uid, name).value(); }
  /// The stored player, less what changes with every login.
  std::string snapshot(const Device& device);

  const Tables tables{TOVRA_CONTENT_DIR};
  support::TempDir folder;
  Seconds now = 1'700'000'000;
  std::unique_ptr<Service> service;
};

/// Joins texts and numbers.
template <typename... Pieces>
std::string text(const Pieces&... pieces) {
  return (testing::Message() << ... << pieces).GetString();
}

}  // namespace server
