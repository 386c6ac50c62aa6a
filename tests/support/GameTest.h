#pragma once

#include <json/value.h>

#include <string>
#include <string_view>
#include <vector>

#include "kesh/state/LogicInfo.h"
#include "support/EngineTest.h"

namespace support {

/// A building as the server would describe it. Its capacities come from the table.
struct Plot {
  int bid = 0;
  int x = 0;  ///< Cell, from 0.
  int y = 0;
  kesh::BuildingState state = kesh::BUILDSTATE_NORMAL;
  int secondsLeft = 0;
  int producedSeconds = 0;
  int gold = 0;
  int oil = 0;
};

using Plots = std::vector<Plot>;

/// A level-1 base with two builders and 2000 of 3000 gold and elixir: town hall, treasury, vat, mine, barracks, camp.
/// The cells from x = 62 on are free for `more`.
Plots starterBase(const Plots& more = {});

/// Gives the rig's content the layouts of every kind of message box, with the font and frame that they use: the game
/// ends for a fault when a box that it opens has no layout.
void addMessageBoxes(EngineRig& rig);

/// The game state on the default tables, with the test in the server's place and bare layouts for the message boxes.
class GameRig : public EngineRig {
 public:
  static constexpr int kUid = 7;
  static constexpr int kOtherUid = 8;
  static constexpr int kGems = 500;
  static constexpr int kLoginSecond = 1'800'000'000;

  GameRig();
  ~GameRig();

  /// Hands one reply to the client's listeners.
  void reply(const Json::Value& value);
  void reply(std::string_view json);
  void reply(const char* json) { reply(std::string_view(json)); }
  void reply(const std::string& json) { reply(std::string_view(json)); }

  /// A whole login as "Ada", past the tutorial. The requests and notifications that it causes are dropped.
  void login(const Plots& base = starterBase());
  /// The two halves of a login, for a test that has replies to put between them.
  void beginLogin(const Plots& base = starterBase());
  void finishLogin();
  /// Builds the own base in the scene, as the game scene does after the first login.
  void showBase();
  /// The base of "Bert", without the reply that ends it ("otheruserok" or "visitotherok").
  void sendOtherBase(const Plots& base);

  /// The scene's first building of that id, which must exist.
  kesh::Building& building(int buildingId);
  /// Moves the clock, and gives the scene as many ticks of one second.
  void passSeconds(int seconds);

  /// Answers the queued requests and returns them without the session and the counters: "mailctrl ctrl=3".
  std::vector<std::string> takeRequests();
  /// The ids posted since the last call.
  std::vector<int> takeNotifications();
  /// The kind of the message box opened since the last call, or kNoBox.
  int takeBox();
  static constexpr int kNoBox = -1000;

  kesh::LogicInfo& logic;
  const void* lastNotifyData = nullptr;

 private:
  struct Recorder : kesh::NotifyListener {
    explicit Recorder(GameRig& owner) : rig(owner) {}
    bool onNotify(int id, const void* data) override;

    GameRig& rig;
    std::vector<int> ids;
  };

  void sendPlots(const char* cid, const Plots& base);

  Recorder recorder_{*this};
  std::size_t requestsTaken_ = 0;
};

class GameTest : public ::testing::Test, public GameRig {};

}  // namespace support
