#pragma once

#include <memory>
#include <string>

#include "kesh/data/BaseCSV.h"
#include "kesh/data/BuildingInfo.h"
#include "kesh/data/RowsById.h"

namespace kesh {

class Building;
class PlayerScene;

/// The building table "build.cfg", and the factory of building objects.
class BuildingMgr : public BaseCSV {
 public:
  static BuildingMgr* getSingleton();

  /// Null when the id has no row.
  const BuildingInfo* getBuildingInfo(int id) const { return rows_.find(id); }
  /// The highest level that follows level 1 without a gap; null without a level 1.
  const BuildingInfo* getBuildingMaxInfo(int kind) const;

  /// A building for the caller to place, its class chosen by `BuildingType`; null when the id has no row.
  std::unique_ptr<Building> newBuilding(int id, PlayerScene& scene);

  /// Set for good by the first clan castle object, whoever owns it. Until then the shop offers one.
  bool clanCastleCreated = false;

 private:
  BuildingMgr();
  void onLoadEnd() override;
  void onRelease() override { rows_.clear(); }
  BuildingInfo readRow(int row) const;

  RowsById<BuildingInfo> rows_;
};

/// The building descriptions of "building_info.cfg".
class BuildingInfoMgr : public BaseCSV {
 public:
  static BuildingInfoMgr* getSingleton();

  /// Null when the id has no description.
  const std::string* getBuildingInfo(int id) const { return texts_.find(id); }

 private:
  BuildingInfoMgr() { load("building_info.cfg"); }
  void onLoadEnd() override;
  void onRelease() override { texts_.clear(); }

  RowsById<std::string> texts_;
};

}  // namespace kesh
