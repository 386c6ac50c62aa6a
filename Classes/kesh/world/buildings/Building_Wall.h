#pragma once

#include <array>
#include <vector>

#include "kesh/world/buildings/Building.h"

namespace kesh {

class WallCombo;

/// One piece of wall, a tile large. Of two adjacent pieces, the one with the larger coordinate draws the joint
/// between them.
class Building_Wall : public Building {
 public:
  Building_Wall(PlayerScene& scene, const BuildingInfo& row);
  ~Building_Wall() override;

  void init(int id, int x, int y) override;
  void releaseFromScene() override;
  void setLogicPos(int x, int y) override;
  engine::Point countSceneBuildingPt(int x, int y) const override;
  void reorder(int z) override;
  bool buildOK() override;
  void chgSelMode(bool selected) override;
  void setBeAttackMode() override;

  /// Looks up the four neighbours again and shows the joints accordingly.
  void rebuildWall();
  void showJoints(bool alongX, bool alongY);
  /// Worth breaking: at least two directions lead on into three or more standing walls.
  bool isTargetWall();
  /// The size of the wall's group; 1 without one.
  int getCmbWallNums() const;
  /// Both walls lie in one connected wall area.
  bool isConnect(const Building_Wall* other) const;

  // As part of the selected row

  void chgSelMode_line(bool selected);
  /// Shows or hides the row's red tile of that number under this wall.
  void setTile_line(bool show, int index);
  /// Puts the wall down and reports its cell, moved or not. False on a refused spot.
  bool buildOK_line();
  /// Takes the wall back to its old cell.
  void resetWall_line();
  /// Redraws the joints around the new cell and the old.
  void rebuildWall_line();

  // Along the links that `rebuildWall` last found

  Building_Wall* findXHead();
  Building_Wall* findYHead();
  /// The length of the run from this wall on.
  int countXLength() const;
  int countYLength() const;
  /// The links lead to `target`, through walls that are not yet in `visited`.
  bool __isConnectEx(std::vector<const Building_Wall*>& visited, const Building_Wall* target) const;

  /// Counts the walkable areas around the wall into `wallWeight`.
  void procWallWeight();
  void clearWallWeight() { wallWeight = 0; }

  engine::RefPtr<engine::Sprite> postSprite;
  engine::RefPtr<engine::Sprite> xSidePiece;
  engine::RefPtr<engine::Sprite> ySidePiece;
  Building_Wall* xMinusWall = nullptr;
  Building_Wall* yMinusWall = nullptr;
  Building_Wall* xPlusWall = nullptr;
  Building_Wall* yPlusWall = nullptr;
  int wallWeight = 0;
  WallCombo* wallCombo = nullptr;

 private:
  struct RunWalk;

  std::array<Building_Wall*, 4> links() const { return {xMinusWall, xPlusWall, yMinusWall, yPlusWall}; }
  void test(const Building_Wall* from, RunWalk& walk, int steps);

  engine::RefPtr<engine::SpriteBatchNode> wallBatch_;
};

}  // namespace kesh
