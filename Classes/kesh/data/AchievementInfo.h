#pragma once

#include <string>

#include "kesh/data/BaseCSV.h"
#include "kesh/data/Ids.h"
#include "kesh/data/RowsById.h"

namespace kesh {

/// The index of an achievement's counter and stars.
enum AchievementType : int {
  ACHIEVEMENT_GOLD_STORAGE,
  ACHIEVEMENT_CAMPAIGN_STARS,
  ACHIEVEMENT_TOWN_HALL,
  ACHIEVEMENT_OBSTACLES,
  ACHIEVEMENT_BARRACKS,
  ACHIEVEMENT_GOLD_LOOTED,
  ACHIEVEMENT_ELIXIR_LOOTED,
  ACHIEVEMENT_TROPHIES,
  ACHIEVEMENT_CLAN_CASTLE,
  ACHIEVEMENT_WALLS_DESTROYED,
  ACHIEVEMENT_TOWN_HALLS_DESTROYED,
  ACHIEVEMENT_HUTS_DESTROYED,
  ACHIEVEMENT_ATTACKS_WON,
  ACHIEVEMENT_DEFENCES_WON,
  ACHIEVEMENT_TROOPS_GIVEN,
  ACHIEVEMENT_MORTARS_DESTROYED,
  ACHIEVEMENT_DARK_ELIXIR_LOOTED,
};

/// The row of the star that follows `claimedStars` (0 to 2).
constexpr int achievementNodeId(int type, int claimedStars) { return makeId(type + 1, claimedStars); }

/// One star of one achievement.
struct AchievementNode {
  int id = 0;
  int level = 0;
  std::string name;
  std::string info;
  int exp = 0;
  int gem = 0;
  int val = 0;  ///< The goal.
};

/// The achievement table "achievement.cfg".
class AchievementInfo : public BaseCSV {
 public:
  static AchievementInfo* getSingleton();

  /// Null when the id has no row.
  const AchievementNode* getNode(int id) const { return rows_.find(id); }

 private:
  AchievementInfo() { load("achievement.cfg"); }
  void onLoadEnd() override;
  void onRelease() override { rows_.clear(); }

  RowsById<AchievementNode> rows_;
};

}  // namespace kesh
