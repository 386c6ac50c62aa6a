/*
 * Runs whole battles on the game's own state and scene, without forms or a server. The constructor
 * installs tables and blank art and puts a heartbeat node into the scene, which passes each engine
 * frame on to the world. An attack is set up by beginAttack, fed by drops, skills or a held
 * finger, and moved on by frame(). The log that it leaves can be packed by wireLog and handed to
 * replay, whose outcome can then be compared with that of the fight. The logic and the world are
 * singletons that outlive the rig, so beginAttack resets them for each battle and the destructor
 * takes the rig's own objects out of them.
 */
#include "support/BattleRig.h"

#include <json/value.h>

#include <algorithm>
#include <cstdlib>
#include <ostream>
#include <stdexcept>
#include <utility>

#include "Utils/codec/Base32.h"
#include "helpers/ServerClock.h"
#include "helpers/TextHelpers.h"
#include "helpers/Zlib.h"
#include "kesh/battle/SkillMgr.h"
#include "kesh/data/PersonMgr.h"
#include "kesh/effects/AniObjMgr.h"
#include "kesh/state/HeroMgr.h"
#include "support/Tables.h"

namespace support {
namespace {

// clang-format off
constexpr std::string_view kSkills = R"(
  skillid, name,       att_name, eff_name, eff_type, bvalue1, bvalue2, btime1, delay, upexp, needexp, costgem
  1000101, Mend,       cast,     aura,     1,        5,       0,       4000,   200,   30,    100,     10
  1000201, Wind Up,    cast,     aura,     1,        5000,    0,       4000,   200,   30,    100,     10
  1000301, Iron Skin,  cast,     aura,     1,        6,       0,       4000,   200,   30,    100,     10
  1000401, War Cry,    cast,     aura,     1,        15,      0,       4000,   200,   30,    100,     10
  1000501, Haste,      cast,     aura,     1,        24,      0,       4000,   200,   30,    100,     10
  1000601, Smite,      cast,     spark,    0,        70,      0,       0,      200,   30,    100,     10
  1000701, Quake,      cast,     spark,    0,        60,      0,       0,      200,   30,    100,     10
  1000801, Siege,      cast,     aura,     1,        50,      0,       8000,   200,   30,    100,     10
  1000901, Vigour,     cast,     aura,     1,        300,     0,       4000,   200,   30,    100,     10
  1001001, Eagle Eye,  cast,     aura,     1,        2,       0,       4000,   200,   30,    100,     10
  1001101, Venom,      cast,     aura,     0,        7,       0,       4000,   200,   30,    100,     10
  1001201, Mist,       cast,     aura,     1,        0,       0,       4000,   200,   30,    100,     10
  2000101, Nimble,     ,         ,         0,        17,      1,       5000,   0,     0,     0,       0
  2000201, Brutal,     ,         ,         0,        18,      20000,   5000,   0,     0,     0,       0
  2000301, Warded,     ,         ,         0,        8,       500,     0,      0,     0,     0,       0)";

// The first three rows are the names that kSkills refers to in att_name and eff_name. The fx
// frames come from addBattleArt, numbered 001 to 009.
constexpr std::string_view kEffects = R"(
  name,            type,        str_param1, int_param1, int_param2, int_param3
  cast,            normal,      fx,         6,          80,         100
  aura,            normal,      fx,         6,          80,         100
  spark,           normal,      fx,         6,          80,         100
  talent1,         normal,      fx,         6,          80,         100
  skill6_eff,      normal,      fx,         6,          80,         100
  attacktarget,    normal,      fx,         6,          80,         100
  boom001,         normal,      fx,         9,          60,         100
  boom002,         normal,      fx,         9,          60,         100
  boom003,         normal,      fx,         6,          60,         100
  buildingboom001, normal,      fx,         9,          60,         100
  warfont,         flyingfont2, ,           1000,       60,         0)";
// clang-format on

/// Stands in for the game layer.
class Heartbeat : public engine::Node {
 public:
  Heartbeat() { scheduleUpdate(); }
  void update(float seconds) override {
    kesh::LogicInfo& state = *kesh::LogicInfo::getSingleton();
    // The exchange sets awayTime back to 0, so time spent away is caught up on in one frame and
    // not again in the next.
    kesh::PlayerScene::getSingleton()->onFrame(seconds * kMsPerSecond, std::exchange(state.awayTime, 0) * kMsPerSecond);
  }
};

}  // namespace

// GoogleTest finds this by name and uses it to show an outcome when a comparison fails.
void PrintTo(const BattleOutcome& outcome, std::ostream* out) {
  *out << outcome.stars << " stars, " << outcome.destruction << " destroyed, fallen:";
  for (const int index : outcome.fallenBuildings) *out << ' ' << index;
}

BattleRig::BattleRig(int artSet) {
  // Written before the tables and the world are set up, so that the file is there when the art set
  // is first read.
  content.write("ResConfig.plist",
                formatString("<plist><dict><key>RES_TYPE</key><string>%d</string></dict></plist>", artSet));
  installDefaultTables();
  installTable(*kesh::SkillMgr::getSingleton(), kSkills);
  installTable(*kesh::AniObjMgr::getSingleton(), kEffects);
  addBattleArt();

  logic.gameMode = kesh::GAMEMODE_NORMAL;
  scene->addChild(engine::make<Heartbeat>());
  world.init(960, 640);
  shell_->gameLayer = fingers_;
  scene->addChild(world.worldNode);
  logic.addListener(this);
}

// Runs while the members and the EngineRig part still exist. The listener and the finger must go
// now, since the singletons would otherwise keep pointers to a rig that is gone.
BattleRig::~BattleRig() {
  liftFinger();
  logic.removeListener(this);
  logic.stopReplay();
  scene->removeAllChildren(false);
}

// Makes 12 times 54 troop frames, 4 times 9 numbered ones and 21 single ones, 705 names that all
// show the same blank 64 by 64 image. The numbers have three digits, as in person001_001.png.
void BattleRig::addBattleArt() {
  constexpr int kTroopSheets = 12;
  constexpr int kFramesPerTroop = 54;
  std::vector<std::string> names;
  const auto addNumbered = [&names](const std::string& prefix, int count) {
    for (int i = 1; i <= count; ++i) names.push_back(prefix + formatString("%03d", i));
  };
  for (int sheet = 1; sheet <= kTroopSheets; ++sheet) addNumbered(formatString("person%03d_", sheet), kFramesPerTroop);
  for (const char* prefix : {"fx", "gold", "oil", "bomb005_"}) addNumbered(prefix, 9);
  names.insert(
      names.end(),
      {"person_shadow",    "hero_icon",       "tombstore", "ui_img_pro_bk_0", "ui_img_pro_org_0", "ui_img_pro_org_6",
       "ui_img_pro_org_3", "ui_img_pro_bk_1", "destroy_1", "destroy_2",       "destroy_3_0",      "destroy_3_1",
       "destroy_4",        "bomb001",         "jian01",    "jian01_end",      "jian02",           "jian03",
       "bomb003",          "bomb004",         "bomb006"});
  for (std::string& name : names) name += ".png";
  addFrames(names, {64, 64});
  addFont("Font/tbFont_b.fnt");
}

// The rig answers the end of an attack itself, which sets no outcome aside: outcome() reads the
// state afterwards.
bool BattleRig::onNotify(int id, const void*) {
  if (id == kesh::NOTIFY_ATTACK_END) logic.onStopAttack(true);
  return true;
}

void BattleRig::beginAttack(const DefendedBase& base, int troopsToDrop) {
  constexpr int kLoot = 10000;
  logic.stopReplay();
  logic.clearOtherScene();
  logic.gameMode = kesh::GAMEMODE_REALATTACK;
  logic.pvpFight = kesh::LogicInfo::kPlayerFight;
  // Numbering starts again before the buildings go in, so that the indexes in an outcome can be
  // compared between battles.
  logic.resetBattleIndexes();
  logic.fightStarted = false;
  logic.fightStopped = false;
  logic.fightStartTime = 0;
  world.soldier2Fight = 0;
  world.clanSoldier2Fight = false;
  logic.fightSoldierTotal = troopsToDrop;
  logic.otherInfo.gold = kLoot;
  logic.otherInfo.oil = kLoot;
  for (const Site& site : base.sites) {
    // The callback gets the element stored in otherBuildings, not the temporary that it was made
    // from.
    logic.onAddOtherBuilding(logic.otherBuildings.emplace_back(kesh::UserBuildingInfo{
        .bid = site.buildingId, .x = site.cell.x, .y = site.cell.y, .state = kesh::BUILDSTATE_NORMAL}));
  }
  kesh::HeroInfo& defender = kesh::HeroMgr::getSingleton()->otherHero;
  defender.heroid = base.heroId;
  defender.skill3 = base.heroTalent;
  const kesh::SoldierInfo* heroRow = kesh::PersonMgr::getSingleton()->getSoldierInfo(base.heroId);
  // A base without a hero has id 0; when no row is found for an id, the defender gets 0 hit
  // points.
  defender.hp = defender.maxhp = heroRow ? heroRow->Hitpoints : 0;
  world.onInitOther();

  // The player scouts for a frame.
  frame();
  logic.beginFight();
}

kesh::Person& BattleRig::drop(int troopId, kesh::Cell cell) {
  // A figure's random offset moves the start of its shots, and with that the frame in which they land.
  srand48(logic.attackerIndexCounter);
  // Replaces the whole stock with a single troop, so anything left over from holdFinger is gone
  // after a drop.
  logic.fightSoldiers = {{troopId, 1}};
  logic.dropSoldier2Fight(troopId, cell.x, cell.y);
  // The counter is one ahead of the newest figure: if it stands at 3 after the drop, the figure is
  // entry 2.
  return *world.sideLists[kesh::kAttackers].at(logic.attackerIndexCounter - 1);
}

// Adds to the stock instead of replacing it: 5 left and 10 more make 15. The touch table is filled
// before onTouchBegan, and the finger stays in it until liftFinger, so later frames still find it.
void BattleRig::holdFinger(int troopId, kesh::Cell cell, int troops) {
  const auto stock = std::ranges::find(logic.fightSoldiers, troopId, &kesh::FightSoldierInfo::soldierId);
  if (stock == logic.fightSoldiers.end()) {
    logic.fightSoldiers.push_back({troopId, troops});
  } else {
    stock->nums += troops;
  }
  world.gameWorld = shell_.get();
  world.soldier2Fight = troopId;
  world.clanSoldier2Fight = false;
  world.dropArmed = true;
  // Half a cell is added to the cell's position before the conversion, which takes in where the
  // world node currently stands. The casts below then cut off the fractions.
  const engine::Point at = world.worldNode->convertToWorldSpace(kesh::PlayerScene::countScenePos(cell) +
                                                                engine::Point(kesh::kCellWidth, kesh::kCellHeight) / 2);
  const int x = static_cast<int>(at.x);
  const int y = static_cast<int>(at.y);
  fingers_->touchPoints = {{0, {0, x, y, x, y}}};
  world.onTouchBegan(x, y);
}

// Changes the state directly instead of sending an end of touch, which could count as a tap. It
// may be called with no finger down, as the destructor does, and leaves a gameWorld alone that is
// not the rig's own.
void BattleRig::liftFinger() {
  fingers_->touchPoints.clear();
  world.touchDown = false;
  if (world.gameWorld == shell_.get()) world.gameWorld = nullptr;
}

void BattleRig::stayAway(int seconds) {
  logic.awayTime = seconds;
  // Moves the clock at once, while the scene catches up in the next frame. Widened to 64 bits
  // first, as a few weeks in milliseconds exceed a 32-bit int.
  clock.advanceMs(int64_t{seconds} * kMsPerSecond);
}

// The condition is tested before the first frame and again after the last: one second means up to
// 60 frames and 61 tests. The seconds must not be negative, since the count ends only at exactly
// 0.
bool BattleRig::playUntil(const std::function<bool()>& condition, int seconds) {
  for (int left = seconds * kFramesPerSecond; !condition(); --left) {
    if (left == 0) return false;
    frame();
  }
  return true;
}

void BattleRig::beginBattle(const BattlePlan& plan) {
  // The hero counts as a drop too, so a plan for 20 troops gives 21. Casts have troop id 0 and are
  // left out.
  const auto drops = std::ranges::count_if(plan.orders, [](const Order& order) { return order.troopId != 0; });
  beginAttack(plan.base, static_cast<int>(drops));
}

// Orders of the given frame are carried out first, in list order, and then the frame runs. Callers
// must count up from 0 without gaps, as the orders of a skipped number are never given.
void BattleRig::playOrders(const BattlePlan& plan, int frameNumber) {
  for (const Order& order : plan.orders) {
    if (order.frame != frameNumber) continue;
    if (order.troopId != 0) {
      drop(order.troopId, order.cell);
    } else {
      world.useHeroSkill(order.skillId);
    }
  }
  frame();
}

BattleOutcome BattleRig::fight(const BattlePlan& plan) {
  beginBattle(plan);
  for (int number = 0; number < kBattleFrames && !logic.fightStopped; ++number) playOrders(plan, number);
  // Called whether the battle stopped by itself or ran out of frames, and before the outcome is
  // read.
  logic.onStopAttack(false);
  return outcome();
}

// Compressed first and encoded second, so that the binary result becomes plain text that fits into
// a JSON string.
std::string BattleRig::toWire(std::string_view logBytes) { return EncodeBase32(zlibPack(logBytes)); }

std::string BattleRig::wireLog() const { return toWire(logic.fightLog.get()); }

void BattleRig::beginReplay(std::string_view wire, int speed) {
  Json::Value reply;
  reply["cid"] = "replay";
  reply["detail"] = std::string(wire);
  logic.chg2Wait();
  logic.onProc(reply);
  world.setReplaySpeed(speed);
}

BattleOutcome BattleRig::replay(std::string_view wire, int speed) {
  beginReplay(wire, speed);
  // The limit is 360 seconds divided by the speed, so 90 at speed 4; the speed must not be 0. The
  // outcome is read even if the limit is reached.
  playUntil([this] { return logic.fightStopped; }, 2 * kBattleFrames / kFramesPerSecond / speed);
  return outcome();
}

BattleOutcome BattleRig::outcome() const {
  BattleOutcome result{{}, logic.fightStars, logic.fightScore.destroyRate};
  // Fallen buildings are listed in the world's order, and comparing outcomes compares that order
  // as well.
  for (const auto& building : world.buildings) {
    if (building->isEmptyHP()) result.fallenBuildings.push_back(building->battleIndex);
  }
  return result;
}

kesh::Building& BattleRig::buildingAt(kesh::Cell cell) const {
  kesh::Building* building = world.getBuilding(cell.x, cell.y);
  if (!building) throw std::out_of_range("no building on that cell");
  return *building;
}

}  // namespace support
