#pragma once

#include <string>

#include "engine/scene/Sprite.h"
#include "kesh/battle/PersonTypes.h"
#include "kesh/data/Ids.h"
#include "kesh/world/BaseObj.h"

namespace engine {
class Action;
class BitmapLabel;
}  // namespace engine

class CProgress;

namespace kesh {

class AniObj;
class EmitterWorker;
class ParticleSystem;
class PlayerScene;
struct BarrackInfo;
struct BuildingInfo;
struct UserBuildingInfo;

enum PlaceState {
  PLACESTATE_PLACED = 0,  ///< Standing; perhaps touched, but not selected.
  PLACESTATE_NEW = 1,     ///< Bought and not yet confirmed.
  PLACESTATE_MOVING = 2,  ///< Selected, and may be dragged.
  PLACESTATE_FIXED = 3,   ///< Selected, and cannot be moved.
};

/// What all buildings share: the place on the grid, the timer, production, damage, and the labels, bars and icons
/// around the picture. The kinds draw the picture itself.
class Building : public BaseObj {
 public:
  ~Building() override;

  /// Makes the sprites and puts the building on a cell. Called once, after `record` is bound.
  virtual void init(int id, int x, int y);
  void releaseFromScene() override;

  int kind() const { return kindOf(buildingId); }
  /// Neither a trap, a decoration nor an obstacle.
  bool isStructure() const { return buildingId < kFirstTrapId; }
  /// A defence: a cannon, tower, mortar or other shooting building. Traps are none.
  bool isAttackBuilding() const;
  /// A collector or a storage.
  bool isResourceBuilding() const;
  /// Has a record that is neither under construction nor being upgraded.
  bool isComplete() const;
  /// The training queue of a barracks; null for any other building.
  BarrackInfo* getBarrackInfo() const;

  // Geometry

  void setLogicPos(int x, int y) override;
  int getWidth() const override;
  int getHeight() const override;
  virtual int getBuildingWidth() const { return getWidth(); }
  virtual int getBuildingHeight() const { return getHeight(); }
  /// The lower-left corner of the picture, were the building on that cell.
  virtual engine::Point countSceneBuildingPt(int x, int y) const = 0;
  /// The lower-left corner of the ground tile, were the building on that cell.
  engine::Point countSceneTilePt(int x, int y) const;
  const engine::Point& getScenePt() const { return scenePt_; }
  void setScenePt(const engine::Point& point) { scenePt_ = point; }
  /// The footprint covers the cell. `margin` makes a current building of one tile a cell larger, to be easy to grab.
  bool isIn(int x, int y, bool margin) const;
  bool isInIcon(int px, int py) const;
  /// The footprint meets the square of that size whose largest corner is (x, y).
  bool isOverlap(int x, int y, int size) const {
    return logicX - logicWidth < x && x - size < logicX && logicY - logicWidth < y && y - size < logicY;
  }
  /// The squared distance from a cell to the centre.
  int countDistance(int x, int y) const {
    const Cell offset = Cell{x, y} - getCenterCell();
    return offset.x * offset.x + offset.y * offset.y;
  }
  virtual void reorder(int z);
  /// Sorts the building by its cell. Unless forced, one that the player holds is lifted above all others.
  void reorderMe(bool force);

  // Placement and selection

  /// Shows the red tile where the spot is refused, and moves a new building's buttons along.
  void buildTest();
  bool canBuild() const;
  /// Puts the building down: a new one starts its timer, a moved one tells the server. False on a refused spot.
  virtual bool buildOK();
  bool canMove() const;
  bool hasLeftOldCell() const { return getCell() != Cell{oldX, oldY}; }
  void chgState(PlaceState state);
  /// Switches the look of a selected building on or off.
  virtual void chgSelMode(bool selected);
  /// Makes a sprite hop once.
  static void setUpDownAction(engine::Sprite& sprite, bool anchoredAtCenter);

  // Time

  void onProc(int ms) override;
  /// Sets the timer, in seconds; (0, 0) clears it.
  void setTime(int total, int left);
  virtual void onUpdateTime();
  void showFence(bool show);
  bool isFenceVisible() const;
  /// Replaces the picture by a construction site until `onBuildingEnd`.
  void showPreBuilding();
  /// The fence is about to be shown or hidden.
  virtual void onBuilding(bool) {}
  /// The fence has come down.
  virtual void onBuildingEnd();
  /// The game state has completed a construction or an upgrade.
  virtual void onRefurbish() {}

  // Production and icons

  /// Enough has been produced for the collect icon.
  bool hasNewRes() const;
  /// What has been produced since the last collection, up to the collector's capacity.
  int countRes() const;
  /// What a collection would take now. When the storages cut it short, a note tells the player.
  int countRes_Sub() const;
  void showResTitle();
  /// Hides the collect icon for the next minute of production.
  void hideResTitle();
  /// Keeps the status icon in step with the storages, the queue and the camps.
  void onProcIconEx();
  /// Shows a status icon above the building; null hides it.
  void chgIconEx(const char* name);
  /// Shows an icon beside the timer bar; null hides it.
  void setIcon(const char* name);
  void shootGold(int count);
  void shootOil(int count);

  // Battle

  /// In a replay only a forced change takes the last hit point.
  void chgHP(int delta, bool show, bool force) override;
  int getMaxHP() const override;
  /// The kind's reaction to a hit.
  virtual void setBeAttackMode() = 0;
  /// Shakes a sprite. The kinds start no other shake until this one is over.
  void setBeAttackAni(engine::Sprite& sprite);
  void showDestroy();
  /// Flashes the marker of a unit's chosen target.
  void setAttackTargetAni();
  /// Which units a defence or a trap reacts to.
  AimFilter countAttackMode() const;

  /// The `BuildingType` that the class stands for.
  const int classCode;
  int buildingId = 0;
  const BuildingInfo& info;
  /// The server's record, which the game state owns; may be null.
  UserBuildingInfo* record = nullptr;
  /// Names the building in the battle log.
  int battleIndex = 0;
  /// A cleared obstacle, which the scene takes away.
  bool removeMark = false;

  PlaceState placeState = PLACESTATE_PLACED;
  /// The cell where the move began.
  int oldX = 0;
  int oldY = 0;
  /// The scene's red tile while the spot is refused, else null.
  engine::Sprite* placeTile = nullptr;
  /// The building follows the finger, from the scene pixel (touchX, touchY).
  bool touchMode = false;
  int touchX = 0;
  int touchY = 0;
  bool touchMoved = false;

  /// Seconds; no timer runs while `timeLeft` is 0.
  int timeTotal = 0;
  int timeLeft = 0;
  /// Seconds of production since the last collection; -1 without a production clock.
  int resSeconds = -1;
  /// Seconds until the collect icon may come back.
  int titleWait = 0;

  engine::RefPtr<engine::Sprite> tileSprite;
  engine::RefPtr<engine::Sprite> rubble;
  engine::RefPtr<engine::Sprite> statusIcon;
  /// The image that `chgIconEx` last showed; empty for none.
  std::string statusIconName;
  engine::RefPtr<engine::Sprite> trainIcon;
  engine::RefPtr<engine::BitmapLabel> levelLabel;
  engine::RefPtr<engine::BitmapLabel> timeLabel;
  engine::RefPtr<CProgress> timeBar;
  engine::RefPtr<CProgress> hpBar;

 protected:
  static constexpr engine::Color3 kNameColor{255, 255, 198};

  Building(PlayerScene& scene, const BuildingInfo& row, int classCode);

  /// The name of one of the row's images: its `ResName` and a suffix.
  std::string imageName(const std::string& suffix) const;
  /// The lower-left corner of a picture that stands on a cell.
  static engine::Point pictureCorner(const engine::Sprite& picture, Cell cell);
  /// A range of the row, counted from the centre.
  int reachOf(int range) const { return logicWidth / 2 + range / kRangeUnit; }
  /// The kind's own sprites give way to the construction site or the rubble.
  bool isPictureHidden() const { return siteShown_ || isEmptyHP(); }
  bool isSiteShown() const { return siteShown_; }
  bool isShaking() const { return static_cast<bool>(shakeAction_); }
  /// Starts or ends the flash of a selected building on one of its sprites; the start comes with a hop.
  static void setSelectedLook(engine::Sprite& sprite, bool selected, bool anchoredAtCenter);
  /// Moves a sprite, which a hop in progress would otherwise pull back.
  static void placeSprite(engine::Sprite& sprite, const engine::Point& point);
  void removeLabels();
  void dropPlaceTile();
  /// Leaves the red tile behind and stands on that cell as far as the record is concerned.
  void settleAt(int x, int y);

  PlayerScene& scene_;

 private:
  static constexpr int kFirstTrapId = 50000;

  engine::Point centerScenePt() const;
  /// Where a node of that width stands centred over the building, `lift` pixels above the tile corner.
  engine::Point centeredAt(float width, int lift) const;
  void placeTimer();
  void placeLabels();
  void placeCentered(engine::Node* part, int lift) const;
  void placeParts();
  void releaseEffects();
  /// The name of an image that comes in one version for each size of footprint.
  std::string sizedImage(const char* prefix) const;
  void makeLabels();
  engine::RefPtr<engine::BitmapLabel> addLabel(const std::string& text, float scale);
  engine::RefPtr<CProgress> addBar();

  void runProductionClock(int ms);
  void runTimer(int ms);
  bool isStorageFull() const;
  const char* collectIconName() const;
  const char* barrackIconName() const;
  void showStatusIcon(const char* name);
  void burst(engine::RefPtr<ParticleSystem>& particles, EmitterWorker& emitter, int count);

  float healthFraction() const;
  void onDestroyed();

  engine::Point scenePt_;
  int timeMs_ = 0;
  int resMs_ = 0;
  bool resFull_ = false;
  bool siteShown_ = false;
  engine::RefPtr<engine::Sprite> fence_;
  engine::RefPtr<engine::Sprite> siteSprite_;
  engine::RefPtr<engine::Action> shakeAction_;
  engine::RefPtr<ParticleSystem> goldParticles_;
  engine::RefPtr<ParticleSystem> oilParticles_;
  /// Belongs to the effect manager.
  AniObj* targetAni_ = nullptr;
  /// In a replay: its hit points are gone, but it stands on its last one until the log destroys it. It has paid all
  /// its loot.
  bool heldForTheLog_ = false;
};

}  // namespace kesh
