#pragma once

#include <functional>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

#include "GameLayer.h"
#include "GameWorld.h"
#include "kesh/battle/Person.h"
#include "kesh/state/LogicInfo.h"
#include "kesh/world/PlayerScene.h"
#include "kesh/world/buildings/Building.h"
#include "support/BattlePlan.h"
#include "support/EngineTest.h"

namespace support {

/// What a replay must repeat.
struct BattleOutcome {
  std::vector<int> fallenBuildings;  ///< By battle index.
  int stars = 0;
  float destruction = 0;

  friend bool operator==(const BattleOutcome&, const BattleOutcome&) = default;
  friend void PrintTo(const BattleOutcome& outcome, std::ostream* out);
};

/// The real scene and game state on the default tables, with blank art, skills and effects, and no forms or server.
/// Frames run as in the game: 1/60 s for the engine, in whole milliseconds for the scene. One rig fights any number of
/// battles.
class BattleRig : public EngineRig, private kesh::NotifyListener {
 public:
  static constexpr int kFramesPerSecond = 60;
  static constexpr int kBattleFrames = 180 * kFramesPerSecond;

  /// The art set is read once in a process, so only its first rig can choose.
  explicit BattleRig(int artSet = 0);
  ~BattleRig() override;

  /// Starts a live attack. While the player has troops left, it goes on even with none in the field.
  void beginAttack(const DefendedBase& base, int troopsToDrop = 1000);
  /// Drops a troop as the player would, though on exactly that cell.
  kesh::Person& drop(int troopId, kesh::Cell cell);
  /// Puts a finger down on the cell with that troop chosen and that many more of it to drop. Held, it drops one after
  /// 450 ms and one every 160 ms after that, within the frames, as long as there are troops.
  void holdFinger(int troopId, kesh::Cell cell, int troops);
  /// Lifts it again, with no drop of its own.
  void liftFinger();
  /// The app spends that long in the background; the next frame catches up on it, as the game layer's does.
  void stayAway(int seconds);
  /// Runs frames until the condition holds. False when it still does not after that many seconds.
  bool playUntil(const std::function<bool()>& condition, int seconds = 60);

  /// Sets the plan's attack up; `playOrders` then gives the orders of one frame and runs it.
  void beginBattle(const BattlePlan& plan);
  void playOrders(const BattlePlan& plan, int frameNumber);
  /// Fights the whole battle, until it ends or its time is up.
  BattleOutcome fight(const BattlePlan& plan);

  /// The battle log as it is uploaded.
  std::string wireLog() const;
  /// Hands the game a log as the server's reply would.
  void beginReplay(std::string_view wire, int speed = 1);
  /// Plays a log to its end, or for twice a battle's time.
  BattleOutcome replay(std::string_view wire, int speed = 1);
  static std::string toWire(std::string_view logBytes);

  BattleOutcome outcome() const;
  /// The building on that cell, which must exist.
  kesh::Building& buildingAt(kesh::Cell cell) const;

  kesh::LogicInfo& logic = *kesh::LogicInfo::getSingleton();
  kesh::PlayerScene& world = *kesh::PlayerScene::getSingleton();

 private:
  bool onNotify(int id, const void* data) override;
  void addBattleArt();

  /// Keep the table of the fingers that are down, for a held finger's drops.
  engine::RefPtr<GameWorld> shell_ = engine::make<GameWorld>();
  engine::RefPtr<GameLayer> fingers_ = engine::make<GameLayer>();
};

class BattleTest : public ::testing::Test, public BattleRig {
 protected:
  using BattleRig::BattleRig;
};

}  // namespace support
