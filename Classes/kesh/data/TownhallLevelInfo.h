#pragma once

#include <array>
#include <vector>

#include "kesh/data/BaseCSV.h"
#include "kesh/data/RowsById.h"

namespace kesh {

/// A number for every building kind that the town hall limits: the limits of a level, or what a player has.
class Townhall_BuildingNums {
 public:
  int level = 0;
  int attackCost = 0;  ///< Gold for one search for an opponent.

  /// 0 for a kind that is not limited, such as the town hall and the clan castle.
  int count(int kind) const;
  /// Does nothing for a kind that is not limited.
  void add(int kind, int amount = 1);

 private:
  static constexpr int kLimitedKinds = 66;

  std::array<int, kLimitedKinds> counts_{};
};

/// The limits of "townhall.cfg", by town-hall level.
class TownhallLevelInfo : public BaseCSV {
 public:
  static TownhallLevelInfo* getSingleton();

  /// Null when the level has no row.
  const Townhall_BuildingNums* getInfo(int level) const { return rows_.find(level); }
  static int getBuildingNums(const Townhall_BuildingNums& record, int kind) { return record.count(kind); }

  /// The kinds that an upgrade of the town hall can unlock, in the order that they are shown.
  static std::vector<int> getLevelBuildings();

  /// How many of a kind the player has, and how many the player's town hall allows.
  static int getBuildingCurNums(int kind);
  int getBuildingMaxNums(int kind) const;

 private:
  TownhallLevelInfo();
  void onLoadEnd() override;
  void onRelease() override { rows_.clear(); }

  RowsById<Townhall_BuildingNums> rows_;
};

}  // namespace kesh
