#pragma once

#include <string>
#include <vector>

#include "kesh/data/BaseCSV.h"
#include "kesh/data/RowsById.h"

namespace kesh {

/// A campaign stage and the player's progress on it.
struct EnvStageInfo {
  static constexpr int kFirstBonusStage = 1000;

  int stageid = 0;
  int star = 0;
  int gold = 0;  ///< Still to win.
  int oil = 0;
  int stageGold = 0;  ///< On offer at first.
  int stageOil = 0;
  std::string name;
};

/// The campaign's stages, from "pve.cfg".
class EnvMapMgr : public BaseCSV {
 public:
  static EnvMapMgr* getSingleton();

  /// Null when there is no such stage. Progress is written into the record.
  EnvStageInfo* getEnvStageInfo(int stageId) { return stages_.find(stageId); }
  /// The stage at a position in the campaign, counted from 0; -1 beyond the table.
  int getEnvStageId(int index) const;
  int getEnvStageNums() const { return stages_.size(); }

 private:
  EnvMapMgr();
  void onLoadEnd() override;
  void onRelease() override;

  RowsById<EnvStageInfo> stages_;
  std::vector<int> order_;
};

}  // namespace kesh
