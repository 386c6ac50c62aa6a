/*
 * Plays lines of the form "PLAYER VERB REST" against a practice server with a database on disk.
 * The constructor logs both players in once and keeps the database and their devices as a
 * snapshot, which startServer() restores before each input or seed. Placeholders are filled in at
 * two moments: facts when a seed is made, secrets when a line is sent.
 */
#include <algorithm>
#include <map>
#include <optional>
#include <stdexcept>

#include "Utils/codec/MD5.h"
#include "fuzz/Target.h"
#include "fuzz/Text.h"
#include "fuzz/targets/Practice.h"
#include "helpers/Json.h"
#include "helpers/TextHelpers.h"
#include "kesh/data/Ids.h"
#include "support/Fakes.h"
#include "support/TempDir.h"

namespace fuzz {
namespace {

using kesh::getInt;
using kesh::getString;

/// Requests of two veterans, "a" and "b", to the practice server. It must answer each, and lock neither out.
class RequestsTarget : public Target {
 public:
  explicit RequestsTarget(const std::filesystem::path& content) : content_(content) {
    startServer();
    logIn("a");
    logIn("b");
    // The server is shut down before its database is read, so that the snapshot is taken from a
    // file no longer in use.
    server_.reset();
    firstDatabase_ = folder_.read(kDatabase);
    firstDevices_ = devices_;
  }

  /// Fills in the buildings' cells and ids and the time, and checks that the server takes every request.
  std::string makeSeed(std::string_view paragraph) override {
    startServer();
    std::vector<std::string> lines = split(paragraph, "\n");
    std::string refused;
    for (std::string& line : lines) {
      // The first character names the player. A "wait" line looks up "w", which has no facts, and
      // stays unchanged.
      line = filledIn(line, devices_[line.substr(0, 1)].facts);
      for (const Json::Value& reply : play(line)) {
        if (getString(reply, "cid") == "err") refused += line + ": " + getString(reply, "info") + '\n';
      }
    }
    if (!refused.empty()) throw std::runtime_error(refused);
    return join(lines, "\n");
  }

  // Ends with a login one day later, which throws if the input has locked that player out. The
  // input's length decides who it is, so a repeated input checks the same player.
  void run(std::string_view input) override {
    startServer();
    for (const std::string& line : split(input, "\n")) play(line);
    clock_.advanceMs(kMsPerDay);
    logIn(input.size() % 2 == 0 ? "a" : "b");
  }

 private:
  static constexpr std::int64_t kMsPerDay = 24 * 3600 * 1000;
  static constexpr const char* kDatabase = "players.db";

  using Facts = std::map<std::string, std::string>;

  struct Device {
    Facts secrets;  ///< Filled in as a line is sent, so that a mutation does not spoil them.
    Facts facts;    ///< Filled into the seeds.
    server::Service::Peer peer;
  };

  // The server goes before its files do. Database, devices and clock are reset together, since the
  // session ids in `devices_` hold only for the database they came from.
  void startServer() {
    server_.reset();
    for (const auto& file : std::filesystem::directory_iterator(folder_.path())) remove(file.path());
    folder_.write(kDatabase, firstDatabase_);
    devices_ = firstDevices_;
    clock_.setMs(support::FakeClock::kStartMs);
    server_.emplace(content_, clock_, folder_.path() / kDatabase);
  }

  // The search goes on behind the inserted value, so a value that contains its own name is not
  // replaced again. The dot in fact names keeps "$2.x" from matching within "$20.x".
  static std::string filledIn(std::string text, const Facts& facts) {
    for (const auto& [name, value] : facts) {
      for (std::size_t at = 0; (at = text.find(name, at)) != std::string::npos; at += value.size()) {
        text.replace(at, name.size(), value);
      }
    }
    return text;
  }

  std::vector<Json::Value> play(std::string_view line) {
    const std::string who = takeWord(line);
    // Counts in seconds, and stops at 400 days.
    if (who == "wait") clock_.advanceMs(std::clamp(takeNumber(line) * std::int64_t{1000}, {}, 400 * kMsPerDay));
    if (who != "a" && who != "b") return {};

    Device& device = devices_[who];
    const std::string verb = takeWord(line);
    if (verb == "login") return logIn(who);
    if (verb == "hangup") {
      server_->hangUp(device.peer);
    } else if (verb == "say") {
      server_->hear(device.peer, filledIn(std::string(line), device.secrets));
    } else {
      const std::string form = "uid=$uid&sid=$sid&handle=$handle&zlib=1&" + packRecords(line);
      // Signed after the secrets are filled in, because the signature covers the real uid.
      return server_->ask(verb + ".php", withGemSignature(filledIn(form, device.secrets)));
    }
    return {};
  }

  // Only a form that ends in an empty ckey is signed. With gem=5, ct=9 and uid=7 the digest is
  // taken of "597" and the key.
  static std::string withGemSignature(const std::string& form) {
    if (!form.ends_with("&ckey=")) return form;
    Facts values;
    for (const std::string& pair : split(form, "&"))
      values[pair.substr(0, pair.find('='))] = pair.substr(pair.find('=') + 1);
    return form + MD5(values["gem"] + values["ct"] + values["uid"] + TOVRA_GEM_SIGNING_KEY).toString();
  }

  std::vector<Json::Value> logIn(const std::string& who) {
    auto replies = server_->ask("userctrl3.php", "zlib=1&ctrl=15&uid=0&olddevice=0&deviceid=" + who);
    if (getString(replies.at(0), "cid") == "err") throw std::runtime_error("a player is locked out");
    Device& device = devices_[who];
    for (const Json::Value& reply : replies) {
      if (getString(reply, "cid") == "userinfo") {
        device.secrets = {{"$uid", getString(reply, "uid")},
                          {"$sid", getString(reply, "sessionid")},
                          {"$handle", getString(reply, "handle")}};
        device.facts["$now"] = getString(reply, "curtime");
      } else if (getString(reply, "cid") == "building") {
        const std::string kind = '$' + intToString(kesh::kindOf(getInt(reply, "bid")));
        // emplace keeps the first building of each kind, so its id and cell belong together.
        device.facts.emplace(kind + ".id", getString(reply, "bid"));
        device.facts.emplace(kind + ".x", getString(reply, "x"));
        device.facts.emplace(kind + ".y", getString(reply, "y"));
      }
    }
    if (device.secrets.contains("$sid")) play(who + " mailctrl ctrl=3");
    return replies;
  }

  std::filesystem::path content_;
  support::TempDir folder_;
  std::string firstDatabase_;
  std::map<std::string, Device> firstDevices_;
  support::FakeClock clock_;
  // Declared after the clock and the folder, and so destroyed before them, as it uses both.
  std::optional<Practice> server_;
  std::map<std::string, Device> devices_;
};

}  // namespace

std::unique_ptr<Target> makeRequestsTarget(const std::filesystem::path& content) {
  return std::make_unique<RequestsTarget>(content);
}

}  // namespace fuzz
