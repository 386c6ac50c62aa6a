#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"
#include "engine/core/Singleton.h"
#include "kesh/battle/AStar.h"
#include "kesh/battle/PersonTypes.h"
#include "kesh/effects/Emitters.h"
#include "kesh/world/Grid.h"
#include "kesh/world/MapData.h"
#include "kesh/world/SceneBgr.h"
#include "kesh/world/WorldSceneNode.h"

namespace engine {
class ControlButton;
class Sprite;
class SpriteBatchNode;
struct Image;
}  // namespace engine

class GameWorld;

namespace kesh {

class BaseObj;
class Building;
class Building_Wall;
class Person;
class Projectile2;
class SelectBuildingListener;
struct BarrackInfo;
struct FightCtrl;
enum class FightCtrlKind : std::int32_t;
struct Shot;
struct TroophousingInfo;
struct UserBuildingInfo;

/// The one base on screen, be it the player's own, one under attack, a replay or a visit: its buildings and units,
/// its logic maps, the camera, and the finger that acts on them.
class PlayerScene {
 public:
  struct _TombInfo {
    engine::RefPtr<engine::Sprite> sprite;
    int x = 0;
    int y = 0;
  };

  struct SelectListenerNode {
    SelectBuildingListener* listener = nullptr;
    /// Left during a broadcast, at whose end it is dropped.
    bool removed = false;
  };

  static PlayerScene* getSingleton();

  // Set-up, layers and look-ups (PlayerScene.cpp)

  /// Builds the map and loads the own base. A later call only restarts the background's animation.
  void init(int windowWidth, int windowHeight);
  /// Lets go of the markers and the world node.
  void release();

  /// The lower-left corner of the box around a cell, in scene pixels.
  static engine::Point countScenePos(float x, float y) {
    constexpr float kLast = LOGIC_MAP_SIZE - 1;
    return {kGridLeft + kCellWidth / 2.0f * (y - x + kLast), kGridBottom + kCellHeight / 2.0f * (2 * kLast - x - y)};
  }
  static engine::Point countScenePos(Cell cell) {
    return countScenePos(static_cast<float>(cell.x), static_cast<float>(cell.y));
  }
  static engine::Point countScenePos(const engine::Point& cell) { return countScenePos(cell.x, cell.y); }
  /// The cell under a scene pixel. One just off the grid is moved onto it; false for one further out.
  static bool countTilePos(Cell& cell, int px, int py);
  /// The tile mask is opaque at that pixel.
  bool isInTile(int x, int y) const;

  void addTile(engine::Node* sprite);
  void removeTile(engine::Node* sprite);
  void addShadow(engine::Node* sprite);
  void addFlyingShadow(engine::Node* sprite);
  void removeShadow(engine::Node* sprite, bool flying);
  void addParticle(engine::Node* sprite);
  void removeParticle(engine::Node* sprite);

  /// A random cell of the build area.
  static void randXY(int& x, int& y);
  /// Moves a cell by up to half the range on each axis.
  static void randRangeXY(int& x, int& y, int range);

  /// Shows a note on the notice strip, when there is one.
  void addNote(const std::string& text);
  /// Lets a collected amount rise from a scene pixel.
  void addGetResAni(int px, int py, int amount, engine::Color3 color);
  /// Makes a unit on a side; null for an unknown troop. A hero replaces the one before.
  Person* addPerson(int troopId, int x, int y, PersonState state, int side);

  // Each gives the first match, or null.
  Building* findBuilding(int buildingId) const;
  Building* findBuildingWithIndex(int battleIndex) const;
  Building* findTroophousing(int troophousingIndex) const;
  Building* getClanBuilding() const;
  /// The building whose own cell is exactly this one.
  Building* getBuilding(int x, int y) const;
  /// The building that a finger on this cell touches.
  Building* buildingUnder(Cell cell) const;
  /// Villagers have no battle index and are never found.
  Person* findPersonWithIndex(int side, int battleIndex) const;

  // Camera (PlayerSceneCamera.cpp)

  float getScale() const { return zoom; }
  /// Zooms about a screen point.
  void setScale(float scale, const engine::Point& screenPoint);
  /// Pans to a position of the world node.
  void setPosition(int x, int y);
  /// Centres the view on a scene point that is already multiplied by the zoom.
  void setCenterPos(float x, float y);
  void centerOfBuilding(const Building& building);
  void centerOfPoint(const engine::Point& cell);
  void centerOfTownhall();
  void onFixPos(float& x, float& y) const;
  /// Two fingers start or stop zooming.
  void chgScaleMode(bool on);
  /// Eases a zoom above 1 back to 1.
  void onScaleEnd();
  /// The scene pixel under a screen point, cut to whole pixels.
  engine::Point screenToScene(const engine::Point& screenPoint) const;
  /// The cell under a screen point; false as for `countTilePos`.
  bool screenToCell(Cell& cell, const engine::Point& screenPoint) const;
  /// Hooks for a view that glides on after a pan. It does not.
  void addTouchMoving(int, int, float) {}
  void clearTouchMoving() {}

  // Logic maps (PlayerSceneMaps.cpp)

  /// Rewrites the terrain from the standing buildings and forgets the reserved cells. Nothing while a base loads.
  void onRefurbishLogicMap(bool keepNoDrop);
  /// The label of the walkable area of a cell; -1 on a blocked cell or off the grid.
  int getAreaIndex(int x, int y) const;
  /// Outlines the no-drop zone: in red to stay, or in white to fade, after labelling the walkable areas anew.
  void rebuildMapArea(bool red);
  void setAreaSpr(int x, int y, const std::string& name, bool red);

  // Loading and refreshing a base (PlayerSceneLoading.cpp)

  /// Builds the own base again, in an emptied scene.
  void onGoHome();
  /// Builds the base to attack, replay or visit, in an emptied scene.
  void onInitOther();
  void clearScene();
  /// Takes a building out of the scene. Its record stays.
  void deleteBuilding(Building* building);
  /// Takes a building off the map before its record goes away.
  void onRemoveBuilding(UserBuildingInfo* record);
  /// Applies a changed record and returns its building, which is a new, current one when the level has changed.
  Building* onUpdateBuilding(UserBuildingInfo* record);
  /// Shows the troop in training on the barracks' timer.
  void onUpdateBarrack(const BarrackInfo& queue);
  void updateClan(int flagOn, int icon, const char* name);
  /// Lets the laboratory work for that long.
  void onFastUpgradeSoldier(int ms);

  // The base's inhabitants (PlayerSceneInhabitants.cpp)

  /// Removes the troops that stand in the army camps.
  void clearNormalSoldier();
  void onInitTroophousing(const TroophousingInfo& housing, bool otherBase, bool = false);
  /// Picks a random place to stand in a camp; subtract it from the camp's cell.
  static void countCurPosTroophousing(engine::Point& slot, int usedSpace);
  void onUpgradeTroophousing(Building*) {}
  /// Sends a moved camp's troops after it.
  void onTroophousingMov(Building& camp);
  void initHero();
  /// Adds the own hero and the villagers.
  void initOtherPerson();
  /// Gives the hero's unit the hit points of the hero's record.
  void onUpdateHero();
  void clearHero();
  /// Switches the units of that troop's kind to its level.
  void onSoldierUpgrade(int troopId);

  // The frame and replays (PlayerSceneTick.cpp, PlayerSceneReplay.cpp)

  /// The step of a battle's clock, in seconds: a frame at 60 frames a second.
  static constexpr float kBattleStep = 1.0f / 60;
  /// The most steps of a battle in one update of the engine. After an absence the battle comes back to its time over
  /// the frames that follow, this many steps in each, and meanwhile they are drawn and touched: a touch acts at the
  /// battle's time of the step that it comes after, and is logged there. The worst run of 14 steps with 200 troops
  /// costs some 12 million instructions, which leaves room for the drawing in the 16 million of a frame at 60 frames a
  /// second on a core of 1 GHz. The longest absences that a battle outlives come back in a few seconds: 29 s of a live
  /// attack, 1740 steps, in 1740 / 13 frames, some 2.2 s; 59 s of a replay at four times the speed, whose own frames
  /// take 4 steps each, in 3540 / 10 frames, some 6 s.
  static constexpr int kMostBattleStepsPerUpdate = 14;
  /// One tick of the scene; in a battle, one step of its clock.
  void onIdle(int ms);
  /// Advances the scene by one update of the engine, and by the time that was spent away. The tick takes whole
  /// milliseconds; the part of one that is left waits for the next update. Outside a battle an update is a frame of any
  /// length, and the absence joins it. In a battle the engine updates in steps of exactly `kBattleStep`, and an
  /// absence is more such steps, as many as it lasted at any speed, run over the updates that follow until the battle
  /// is back at its time or ends.
  void onFrame(float frameMs, int awayMs = 0);
  /// Starts the battle's time: from here on the battle and its replay run in the same steps, whatever the frames, and
  /// what stood there before it regenerates, and searches for enemies, in the same rhythm.
  void restartBattleClock();
  /// The battle's time, in milliseconds, to stamp a record that is written now: the end of the last step for what
  /// happens in a step's fighting or between steps, and the middle of the step for what happens before its fighting,
  /// as a held finger's drops do.
  int battleMoment() const { return battleMoment_; }
  /// The time of a battle on another player's base, in milliseconds, and what is left of it, as the battle form shows
  /// it. The battle's steps count it down, a replay's alike, and the step in which it is used up ends the battle.
  static constexpr int kBattleMs = 180 * 1000;
  int battleTimeLeft() const { return battleTimeLeft_; }
  /// The game layer's call once a minute; there is nothing to do.
  void onRefurbishBuilding() {}
  /// Plays the battle log from its first control record, from the next frame on.
  void onReplay();
  void onStopReplay();
  /// Plays the whole game that many times as fast, in the steps of a frame at normal speed.
  void setReplaySpeed(int speed);
  /// In a replay: whether the log has this building destroyed, or this unit killed, by the end of the frame. Such a
  /// blow may then take its hit points at once, as it did in the battle.
  bool isLoggedToFall(const Building& building) const;
  bool isLoggedToFall(const Person& unit) const;

  // One finger, in screen points; (dx, dy) is its offset from where it came down (PlayerSceneTouch.cpp)

  void onTouchBegan(int x, int y);
  void onTouchMoved(int dx, int dy);
  void onTouchEnded(int dx, int dy);

  // Placing and selecting (PlayerScenePlacement.cpp)

  /// The footprint lies in the build area.
  static bool isValidBuildingPos(int x, int y, int size);
  /// The footprint lies in the build area and meets no building but `self` and the current one.
  bool canBuilding(int x, int y, int size, const Building* self) const;
  /// The free cell on screen that is nearest to a scene pixel.
  bool findCanBuildPos(Cell& out, int px, int py, int size) const;
  /// Starts placing a bought building near the middle of the window. Null for an unknown id.
  Building* addBuildingEx(int buildingId, UserBuildingInfo* record);
  /// Starts placing a building on a cell, and returns the current building. Nothing happens off the grid.
  Building* addBuildingEx(int buildingId, int x, int y, UserBuildingInfo* record);
  /// Adds a standing building without a record.
  void addBuilding(int buildingId, int x, int y);
  void selectBuilding(Building& building);
  /// Starts or ends the drag of a building.
  void setBuildingTouchMode(Building& building, bool on);
  /// Confirms the current building where it stands, if it may stand there. A new wall is followed by the next.
  void buildCurBuilding();
  /// Takes the current building out of the scene.
  void cancelCurBuilding();
  /// Ends a selection; a building on a refused spot goes back to where it came from.
  void unselectCurBuilding();
  /// Hands a collector's place in `collectors` to another building, or to none.
  void chgResBuilding(Building* old, Building* replacement);
  void shootGold(Building& building, int count);
  void shootOil(Building& building, int count);

  void addSelectBuildingListener(SelectBuildingListener* listener);
  void removeSelectBuildingListener(SelectBuildingListener* listener);
  void onBuildingSelect(bool selected, Building* building);

  // Walls and wall rows (PlayerSceneWalls.cpp)

  /// The first standing wall that covers the cell, or null.
  Building_Wall* isWall(int x, int y) const;
  /// Tells `isWall` that a wall has come, gone or moved.
  void onWallsChanged() { wallIndexStale_ = true; }
  /// Redraws the joints of the wall on exactly that cell.
  void rebuildWall(int x, int y);
  /// Redraws the two walls whose joints point at a cell.
  void rebuildJointsToward(Cell cell);
  /// Sorts all walls into groups of connected pieces.
  void refurbishAllWall();

  /// The current building is a wall with a neighbour; the step runs along the longer of its two runs.
  bool canSelectWall_line() const;
  bool canSelectWall_line(int& stepX, int& stepY) const;
  void selectWall_line();
  void clearSelectWall_line();
  bool isSelectWall_line(const Building* building) const;
  bool isInSelectWall_line(int x, int y) const;
  /// Hands a wall's place in the row to another, or to none.
  void chgSelectWall_line(Building* old, Building* replacement);
  /// Moves the row so that the current wall lands on the cell, as far as the build area allows.
  void moveSelectWall_line(Cell cell);
  /// Turns the row a quarter about the current wall.
  void rotationSelectWall_line();
  /// Puts the row down, when every wall may stand.
  void downSelectWall_line();
  /// Ends the move of a row: it is put down where it may stand, and otherwise goes back.
  void resetSelectWall_line();
  void buildWall_line(Building_Wall* wall);
  /// The footprint meets no building outside the row.
  bool canBuilding_line(int x, int y, int size) const;

  // Buttons, arrows and red tiles (PlayerSceneMarkers.cpp)

  /// Attaches the confirmation form, which from then on follows the camera. Nulls detach it.
  void setBuildUI(engine::Node* form, engine::ControlButton* okButton, engine::ControlButton* cancelButton);
  /// Shows the two buttons above a scene pixel.
  void setBuildUIPos(int x, int y, bool refused);
  void hideBuildUI();
  /// The red tile for a refused footprint; null for an allowed one, or a size that has none.
  engine::Sprite* getTileColor(bool allowed, int size) const;
  /// Shows the four arrows around a footprint, or around a straight row from its first wall to its last.
  void showArrow(int x, int y, int size);
  void showArrow(int x0, int y0, int x1, int y1, int size);
  void hideArrow();
  void initRedTile_line(int count);
  /// The red tile for that place in a wall row, made on demand.
  engine::Sprite* getRedTile_line(int index);

  /// Schedules the device's reminders for finished buildings and full camps (PlayerSceneReminders.cpp).
  void onProcPushMsg();

  // Bringing units into a battle (kesh/battle/PlayerSceneDeployment.cpp)

  /// Drops the chosen troop near the cell under a screen point, unless that cell is too close to a building.
  void onDropSoldier2Attack(int touchX, int touchY);
  /// Scatters a drop over the allowed cells around it. At the border the result may lie just off the grid.
  void fixDropPosition(int& x, int& y) const;
  /// Makes an attacker and sends it to its first target. Null for an unknown troop, here and below.
  Person* dropPerson2Attack(int typeId, int x, int y);
  Person* addTowerPerson(int typeId, int x, int y);
  /// Lets a defender out of a building, and logs it.
  Person* AddDefenceSoldier(Building* building, int typeId, int talent);
  /// In a battle, lets the defending hero out of its altar if it is unhurt.
  void addDefenceHero();

  // Choosing targets (kesh/battle/PlayerSceneTargets.cpp)

  /// Sends an attacker to a building of its liking, or to a wall that is in the way. False when it finds no path.
  bool nextAttackBuilding(Person& unit);
  /// Sends a defender after the nearest attacker. Until it has engaged, it looks only as far as its guard range.
  bool nextAttackPerson(Person& unit);
  /// The nearest building of the class, one in the same walkable area being worth a detour; failing that, of any
  /// class. A flier gets the nearest with no regard to areas. For a ground unit it also chooses and claims the cell to
  /// attack from.
  Building* findNearAttackBuilding(Person& unit, Cell& attackCell, Cell from, TargetClass targetClass);
  /// The same from the unit's cell, for the class that it prefers now.
  Building* findNearAttackBuildingEx(Person& unit, Cell& attackCell);
  /// The cell from which to attack a wall, any other building, or a unit.
  Cell findBuildingAttackPos(Cell from, const Building& wall) const;
  Cell findBuildingAttackPos_new(Cell from, const Building& building) const;
  Cell findPersonAttackPos(Cell from, const BaseObj& enemy) const;
  /// Chooses the cell from which the unit attacks a building or a wall, and claims it.
  Cell claimAttackCell(Person& unit, Cell from, const Building& building) const;
  /// The nearest enemy unit that is within the unit's range already.
  Person* canAttackEnemy(const Person& unit) const;
  /// Sends the unit after an enemy unit that has come near, if there is one.
  bool findFlashEnemy(Person& unit);
  /// A healer's patient: the nearest ground unit, a wounded one if there are any.
  Person* findNearSoldierWithAddHP(Cell from, int side) const;
  /// What a defence aims at: the nearest unit from `minDistance` cells to `range` tiles away.
  Person* findNearPerson(int x, int y, int minDistance, int range, AimFilter filter, int side) const;
  /// False when an earlier unit of its side has stopped on the unit's cell.
  bool canStop(const Person& unit) const;
  /// The unit is alive, and an attacker or a defender.
  bool hasPerson(const Person& unit) const;

  // Walls in a battle (kesh/battle/PlayerSceneBreaching.cpp)

  /// Of the reachable walls on the line between two cells, the one nearest to the target, to `from`, or to the unit.
  /// They also choose and claim the cell to attack it from.
  Building* findWall(Person& unit, Cell& attackCell, Cell from, Cell target);
  Building* findWall_new(Person& unit, Cell& attackCell, Cell from, Cell target);
  Building* findWall_person(Person& unit, Cell& attackCell, Cell from, Cell target);
  /// The wall borders on the walkable area of that cell.
  bool canAttackWall(Cell from, const Building_Wall& wall) const;
  /// A wall other than `except` stands on the line between two cells. Runs of five pieces or fewer never count.
  bool hasWall(Cell from, Cell to, const BaseObj* except) const;
  /// Called for any destroyed building: areas merge, and the units that were breaking walls nearby think again.
  void onDestoryWall(int x, int y);

  // Damage, deaths and the end of a battle (kesh/battle/PlayerSceneDamage.cpp). Radii are in cells.

  /// Hurts a side's units, less toward the rim. The defenders' buildings are hit too; with `wallFlag`, their walls by
  /// `wallDamage` instead.
  void procAOE(int x, int y, int damage, float radius, int side, bool wallFlag, int wallDamage, bool showNumber);
  /// Throws the ground units, heroes excepted, away from a trap at that scene point.
  void procFlip(int x, int y, float radius, int side, float trapX, float trapY);
  void procAOE_Medical(int x, int y, int heal, float radius, int side);
  void addProjectile2(const Shot& shot);
  /// Play an effect once at a scene pixel. The count has no meaning.
  void addBoomEx(std::string_view name, int count, int x, int y);
  void addBoomEx2(std::string_view name, int count, int x, int y, bool mirrored);
  void addBuildingBoom(int x, int y);
  void addCannonSmoke(int x, int y);
  /// A hook for shaking the view after a heavy impact. It does not shake.
  void setUpDownAction() {}
  /// Logs the death of an attacker or a defender, and releases the unit.
  void killPerson(Person* unit);
  /// Nothing where a building or another tomb stands.
  void addTomb(int x, int y);
  /// Makes every unit and projectile let go of an object that is about to be deleted.
  void forgetObject(const BaseObj& object);
  /// The standing buildings that count toward destruction.
  int countBuildingNums() const;
  /// The units of a side that can still do harm.
  int countSoldierNums(int side) const;
  bool hasAttackBuilding() const;
  bool hasResourceBuilding() const;
  /// Removes the projectiles in flight, which then hit nothing.
  void onWarEnd();
  void chg2Win(int side);
  void onStopAttack();
  /// Both are about the attacking hero; before its drop they do nothing and answer false.
  void useHeroSkill(int skillId);
  bool isHeroDie() const;

  // What is drawn

  /// Null before `init`.
  engine::RefPtr<WorldSceneNode> worldNode;
  SceneBgr sceneBgr;
  /// Ground tiles, the no-drop outline and shadows.
  engine::RefPtr<engine::SpriteBatchNode> buildingBatch;
  /// Projectiles, particles and explosions.
  engine::RefPtr<engine::SpriteBatchNode> effectBatch;
  GoldEmitter goldEmitter;
  OilEmitter oilEmitter;
  BuildingDestroyEmitter destroyEmitter;
  float zoom = 1.0f;
  int winWidth = 0;
  int winHeight = 0;
  /// Null unless the game scene is up.
  GameWorld* gameWorld = nullptr;

  // The base

  bool initDone = false;
  /// False while a base is being built from its records.
  bool loaded = false;
  /// In the order added.
  std::vector<std::unique_ptr<Building>> buildings;
  Building* townHall = nullptr;
  Building* heroAltar = nullptr;
  Building* clanCastle = nullptr;
  /// The own collectors, whose icons take touches.
  std::vector<Building*> collectors;
  /// By side. A unit that dies stays in its list, released, until the scene is emptied.
  std::array<std::vector<std::unique_ptr<Person>>, kVillagers + 1> sideLists;
  Person* hero = nullptr;
  AStar astar;
  /// 0 where a troop may be dropped, else the id of the building that forbids it.
  MapData noDropMap;

  // The battle

  /// The troop that the next drop deploys, unless the clan's troops are chosen.
  int soldier2Fight = 0;
  bool clanSoldier2Fight = false;
  bool defenceHeroOut = false;
  /// What is left of this frame's allowance of searches.
  int pathBudget = 0;
  /// How many more units may find out in this frame that an enemy in sight is walled off, which takes a long search.
  int vainSearchBudget = 0;
  std::vector<engine::RefPtr<Projectile2>> projectiles;
  std::vector<_TombInfo> tombs;
  bool replayOn = false;
  /// Milliseconds of the steps since the battle, live or replayed, began.
  int battleClock = 0;
  /// The next record of the log.
  int replayCursor = 0;
  int replaySpeed = 1;
  /// Set to reopen FindMatchUI after the return home.
  bool reopenFindMatch = false;

  // Editing

  /// The building that is being placed, moved, selected or merely touched.
  Building* curBuilding = nullptr;
  /// From the lowest coordinate to the highest.
  std::vector<Building_Wall*> selectedWallRow;
  std::vector<SelectListenerNode> selectListeners;
  engine::RefPtr<engine::Node> buildUI;
  engine::RefPtr<engine::ControlButton> buildOKButton;
  engine::RefPtr<engine::ControlButton> buildCancelButton;
  std::array<engine::RefPtr<engine::Sprite>, 4> moveArrows;

  // The finger

  bool touchDown = false;
  /// The view was panned during this touch, which therefore selects nothing.
  bool touchMoved = false;
  /// Two fingers are zooming.
  bool zoomMode = false;
  /// Holding the finger may drop troops.
  bool dropArmed = true;
  /// Holding the finger has dropped troops during this touch.
  bool dropRepeated = false;
  /// Lifting the finger may drop a troop.
  bool dropOnRelease = true;

 private:
  /// Which base the loader builds.
  enum class Base { Own, Other };

  static constexpr const char* kMoveSound = "build_move.m4a";
  static constexpr const char* kPlaceSound = "build_ok.m4a";

  // Where the grid's bounding box starts on the map.
  static constexpr int kGridLeft = 208;
  static constexpr int kGridBottom = 504;

  friend class engine::Singleton<PlayerScene>;

  PlayerScene();
  ~PlayerScene();

  template <typename Predicate>
  Building* firstBuilding(Predicate matches) const {
    const auto found = std::ranges::find_if(buildings, [&](const auto& building) { return matches(*building); });
    return found == buildings.end() ? nullptr : found->get();
  }

  void makeLayers();
  void makeMarkers();
  engine::RefPtr<engine::Sprite> addMarker(const std::string& image, engine::Point anchor, int z);
  void placeArrows(const std::array<engine::Point, 4>& cells, int size);
  void syncZoom();
  void keepCameraInsideMap();

  void loadOwnBase();
  void loadBuildings(Base base);
  void loadBuilding(UserBuildingInfo& record, Base base);
  void noteLandmark(Building& building, Base base);
  void clearOutline();
  void takeStageLoot();
  /// Takes a building out of the scene and hands every role it had to `replacement`, if any.
  void retireBuilding(Building& building, Building* replacement = nullptr);
  void removeUnits(bool (*matches)(const Person&));
  /// Adds a unit that strolls about, at its home or else anywhere.
  void addIdler(int troopId, int side, const Building* home);
  void addCampTroop(int troopId, const Building& camp);

  /// The points of a step at which a battle can end, in the order in which the step comes to them.
  enum class EndPoint {
    StepStart,       ///< Before anything has moved: the player ended it between the last step and this one.
    BeforeFighting,  ///< Before the buildings and the units move: nothing is left to destroy or to fight with.
    BeforeShots,     ///< After they have moved and before the step's shots land: the battle's time is up.
  };
  /// Whether the battle that runs, live or replayed, ends at this point of its step.
  bool endsAt(EndPoint point) const;
  bool hasTimeLimit() const;
  /// Counts the battle's time down by a step.
  void countBattleTime();
  /// Ends the battle, live or replayed, when `endsAt` says so. The player's own end of a live battle comes between
  /// the steps, through the game state.
  void tickBattleEnd(EndPoint point);

  /// These return false when the rest of the frame is to be left out.
  bool tickAttackEnd();
  bool tickHeldFinger(int ms);
  bool tickReplay(int ms);
  /// The battle's clock advances by a step; returns the count of its starts, by which a step tells whether a battle
  /// began within it.
  int beginBattleStep(int ms);
  /// The step has come past its drops: false when the battle began within it, which leaves the rest of the step out.
  bool passHeldSlot(int clockStarts);
  /// Has the engine update in the battle's steps, and keeps what they carry when it does already.
  static void useBattleSteps();
  void stopBattleClock();
  bool isBattleGoingOn() const;
  void playRecordsUpTo(int64_t dueBy);
  void playOpeningRecords();
  void beginReplayFrame();
  void playHeldDrops();
  void endReplayFrame();
  /// The end of the replayed battle when it is among the records that are due by then; null before that.
  const FightCtrl* loggedEnd(int64_t dueBy) const;
  /// The moment of the battle's clock by which a record is due at that point of the step.
  int64_t dueAt(EndPoint point) const;
  bool isLoggedToFall(FightCtrlKind kind, int index) const;
  void endReplay();
  void tickBuildings(int ms);
  void tickUnits(int ms);
  void removeFinishedProjectiles();
  void applyRecord(const FightCtrl& record);
  void applyTargetChange(const FightCtrl& record, int side);
  /// The unit that a target change of the log names as the target of this one.
  Person* findLoggedPerson(const Person& unit, int targetIndex) const;
  /// Gives the logged targets to the units that have not come to them by themselves in time.
  void putTargetsRight();

  /// Gives an attacker or a defender its battle index and its place in its side list.
  Person* enlist(std::unique_ptr<Person> unit);
  bool isEnlisted(const Person& unit) const;
  /// Gives the unit a target and a path: to the building it wants or, in up to three more tries, to a wall in the way.
  bool routeToBuilding(Person& unit);
  /// On entry the attack cell is where the search for the goal gave up.
  Building* findWallToBreak(Person& unit, Cell& attackCell, Cell goal);
  Building* findBlockingWall(Person& unit, Cell& attackCell, Cell from, Cell target, Cell nearestTo);

  void touchOwnBase(Cell cell, const engine::Point& pixel);
  void touchOffGrid(Cell cell);
  void touchVisitedBase(Cell cell);
  bool tryCollect(Building& building);
  bool dragTarget(Cell& cell, int dx, int dy) const;
  void dragCurBuilding(int dx, int dy);
  void dropCurBuilding(int dx, int dy);
  void releaseInOwnBase(int dx, int dy);
  bool tapHero(Cell cell);
  void panBy(int dx, int dy);
  void putDownSelection();
  /// The finger came down on a building, has not panned, and is still on it.
  bool isFingerOnTouchedBuilding() const;
  void repeatDrops(int ms);
  bool pressLong(int ms);
  /// False when no finger is tracked.
  bool dropAtFingers();

  std::unique_ptr<Building> createBuilding(int buildingId, Cell cell, UserBuildingInfo* record);
  /// Gives a building the next battle index and its place in the list.
  Building* adoptBuilding(std::unique_ptr<Building> building);
  Building* startPlacing(int buildingId, Cell cell, UserBuildingInfo* record);
  void discardNewBuilding();
  /// Makes the current building a standing one that nobody holds.
  void endSelection();
  void letGoOfCurBuilding();
  /// Takes the current building, or its row, back to where its move began, and confirms it there.
  void returnCurBuilding();
  void dropRemovedListeners();
  void offerNextWall(const Building& wall);
  /// Away from a neighbouring wall, where there is room to go on.
  int countNextDirWithWall(Cell wall) const;

  void indexWalls() const;
  Building_Wall* wallOn(Cell cell) const;
  /// The unbroken run of walls through a cell, from its lowest coordinate on.
  std::vector<Building_Wall*> runThrough(Cell cell, Cell step) const;
  bool rowRunsAlongX() const;
  void showRowArrows();
  bool canRowStand() const;
  /// Shows the row's red tiles unless it may stand, and says whether it may.
  bool testRow();
  void showMovedRow();
  void finishRow();

  std::unique_ptr<engine::Image> tileMask_;
  std::vector<engine::RefPtr<engine::Sprite>> redTiles_;
  std::vector<engine::RefPtr<engine::Sprite>> wallRowTiles_;
  std::array<std::array<engine::RefPtr<engine::Sprite>, LOGIC_MAP_SIZE>, LOGIC_MAP_SIZE> outlineSprites_;

  // Whoever removes a building is often still inside a call on it, so it is freed only after the buildings' tick.
  std::vector<std::unique_ptr<Building>> retiredBuildings_;

  // The wall on each cell, by row. Choosing a target asks for thousands of them in one frame.
  mutable std::array<std::array<Building_Wall*, LOGIC_MAP_SIZE>, LOGIC_MAP_SIZE> wallIndex_{};
  mutable bool wallIndexStale_ = true;
  /// The last new wall that was confirmed.
  std::optional<Cell> lastWallCell_;
  int selectBroadcasts_ = 0;

  engine::Point touchStart_;
  /// In whole points.
  Cell touchDelta_;
  engine::Point touchViewPos_;
  /// Milliseconds until the long press, or the next repeated drop.
  int touchTimer_ = 0;
  float touchHoldSeconds_ = 0.0f;

  float unspentMs_ = 0;
  bool battleClockOn_ = false;
  int battleClockStarts_ = 0;
  int battleMoment_ = 0;
  int battleTimeLeft_ = kBattleMs;
  /// Where the step that runs began on the battle's clock, and its middle.
  int stepStart_ = 0;
  int stepMiddle_ = 0;
  /// In a replay, the time up to which the records belong to the step that runs.
  int replayFrameEnd_ = 0;
  /// A target that the log gives a unit of a replay, from its time on.
  struct LoggedTarget {
    int side = 0;
    int index = 0;
    int targetClass = 0;
    int targetIndex = 0;
    int time = 0;
    /// The position in the log of the record that came next.
    int nextRecord = 0;
  };
  std::vector<LoggedTarget> loggedTargets_;
  /// Tells the start of a replay that it is still wanted.
  int replayCue_ = 0;
};

}  // namespace kesh
