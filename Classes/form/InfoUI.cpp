/*
 * Shows the selected building's picture, figures and description. init picks a layout by the type
 * of building, lets refreshInfo fill the title, the picture and up to three attribute rows, and
 * then adds troops for army camps and clan castles. Facts from a property list come last. The
 * layout decides which members get bound, so those that some layouts lack are checked for null
 * before use.
 */
#include "form/InfoUI.h"

#include <algorithm>
#include <map>

#include "GameWorld.h"
#include "engine/Engine.h"
#include "form/FormHelpers.h"
#include "form/TroopCard.h"
#include "helpers/TextHelpers.h"
#include "kesh/Game.h"
#include "kesh/data/BuildingMgr.h"
#include "kesh/net/ClanMgr.h"
#include "kesh/shell/ImgMgr.h"
#include "kesh/state/LogicInfo.h"
#include "kesh/world/PlayerScene.h"
#include "kesh/world/buildings/Building.h"

using namespace kesh;

namespace {

// Only info_item_1 has the extra fact rows, and only info_item_2 the area for troops; info_item_0
// has neither.
const char* layoutFor(const Building& building) {
  switch (building.info.BuildingType) {
    case BUILDINGTYPE_CANNON:
    case BUILDINGTYPE_TOWER:
    case BUILDINGTYPE_ATTACK:
    case BUILDINGTYPE_MORTAR:
      return "info_item_1.ccbi";
    default:
      return isArmyCamp(building.buildingId) || isClanCastle(building.buildingId) ? "info_item_2.ccbi"
                                                                                  : "info_item_0.ccbi";
  }
}

/// What follows `ResName` in the names of the pictures that are laid over each other.
std::vector<const char*> pictureLayersOf(int kind) {
  // showPicture adds the layers in this order and skips names that have no frame, so a kind may
  // list a layer that some of its levels lack.
  switch (kind) {
    case BUILDING_WALL:
      return {"_1_2"};
    case BUILDING_CANNON:
    case BUILDING_WIZARDTOWER:
      return {"_1", "_2", "_2_5"};
    case BUILDING_ELIXIRSTORAGE:
    case BUILDING_GOLDSTORAGE:
      return {"_1", "_2", "_2_0"};
    default:
      return {"_1", "_2"};
  }
}

void showStore(const AttributeRow& row, const char* icon, int stored, int capacity) {
  row.icon(icon).bar(stored, capacity).text(localText("info_storage_capacity", stored, capacity));
}

}  // namespace

bool InfoUI::init() {
  const Building* building = scene().curBuilding;
  // The building and its record are checked first, because the layout is chosen from the building
  // and showFigures dereferences the record.
  if (!building || !building->record || !addModalLayout(layoutFor(*building))) return false;
  refreshInfo(*building);
  // Follows refreshInfo, which gives row 2 of a camp or castle its icon at most; showTroops adds
  // the bar and the text.
  if (isArmyCamp(building->buildingId)) showArmy();
  if (isClanCastle(building->buildingId)) showCastleTroops();
  showDescription(building->kind());
  return true;
}

const BuildingInfo& InfoUI::bestOfKind(const Building& building) {
  const BuildingInfo* best = BuildingMgr::getSingleton()->getBuildingMaxInfo(building.kind());
  // Without a row for the highest level the building is compared with itself.
  return best ? *best : building.info;
}

void InfoUI::refreshInfo(const Building& building) {
  const BuildingInfo& row = building.info;
  // The castle's first level is its ruin.
  const int level = levelOf(building.buildingId) - (isClanCastle(building.buildingId) ? 1 : 0);
  // A castle whose id says level 3 is titled as level 2. At level 0, the ruin, the title is the
  // bare name.
  title_->setString(level > 0 ? localText("info_title", row.Name, level) : row.Name);
  if (isClanCastle(building.buildingId) && level > 0) attribute(2).icon("info_icon_person");

  showPicture(building);
  attribute(1)
      .icon("info_icon_hp")
      .bar(building.getHP(), row.Hitpoints)
      .text(localText("info_hitpoint", building.getHP(), row.Hitpoints));
  showFigures(building);
}

void InfoUI::showPicture(const Building& building) {
  // A wall or a hut would be lost in a frame that has room for the town hall.
  constexpr float kLargestPictureSide = 420;
  constexpr float kMostEnlargement = 2.5f;
  // The smallest side to scale by is 420 / 2.5 = 168. A picture of 100 is thus enlarged 2.5 times,
  // one of 300 only 1.4 times, and one of 840 is halved.
  float side = kLargestPictureSide / kMostEnlargement;

  // The icon node draws nothing itself and only carries the layers.
  icon_->setTextureRect({});
  for (const char* layer : pictureLayersOf(building.kind())) {
    engine::SpriteFrame* frame = ImgMgr::getSingleton()->findFrame(building.info.ResName + layer);
    if (!frame) continue;
    icon_->addChild(engine::Sprite::createWithFrame(frame));
    // Measures the largest layer, as all of them share the icon's scale.
    side = std::max({side, frame->getOriginalSize().width, frame->getOriginalSize().height});
  }
  // Multiplies the scale the layout gave the icon instead of replacing it.
  icon_->setScale(icon_->getScale() * kLargestPictureSide / side);
}

void InfoUI::showFigures(const Building& building) {
  const UserBuildingInfo& record = *building.record;
  // Row 3 is filled only for the town hall, which stores both resources, and for collectors, which
  // show what has accrued.
  attributes_[2]->setVisible(isTownHall(building.buildingId) || isCollector(building.buildingId));
  switch (building.kind()) {
    case BUILDING_TOWNHALL:
      showStore(attribute(2), "info_icon_coins", record.storeGold, record.maxStoreGold);
      return showStore(attribute(3), "info_icon_elixirs", record.storeOil, record.maxStoreOil);
    case BUILDING_ELIXIRSTORAGE:
      return showStore(attribute(2), "info_icon_elixir", record.storeOil, record.maxStoreOil);
    case BUILDING_GOLDSTORAGE:
      return showStore(attribute(2), "info_icon_coin", record.storeGold, record.maxStoreGold);
    case BUILDING_ELIXIRPUMP:
    case BUILDING_GOLDMINE:
      return showProduction(building);
    case BUILDING_CANNON:
    case BUILDING_ARCHERTOWER:
    case BUILDING_MORTAR:
    case BUILDING_AIRDEFENSE:
    case BUILDING_WIZARDTOWER: {
      const int damage = building.info.Damage;
      // The bar compares with the kind's highest level: a damage of 40 where the best is 100 fills
      // it to two fifths.
      const int best = bestOfKind(building).Damage;
      attribute(2).icon("info_icon_damage").bar(damage, best).text(localText("info_damage", damage, best));
      return;
    }
    case BUILDING_TROOPHOUSING:
      attribute(2).icon("info_icon_person");
      return;
    case BUILDING_WALL:
    case BUILDING_WORKER:
    case BUILDING_BARRACK:
    case BUILDING_LABORATORY:
    case BUILDING_HEROALTAR:
      // These kinds have no second figure, so only the hit points remain.
      return attributes_[1]->setVisible(false);
    default:
      return;
  }
}

void InfoUI::showProduction(const Building& building) {
  const BuildingInfo& row = building.info;
  attribute(2)
      .icon(building.kind() == BUILDING_GOLDMINE ? "info_icon_coin" : "info_icon_elixir")
      .bar(row.ResourcePerHour, bestOfKind(building).ResourcePerHour)
      .text(localText("info_production", row.ResourcePerHour));

  // The store's icon and capacity go by the resource the row produces, whereas the production icon
  // above goes by the kind of building.
  const bool gold = row.ProducesResource == MONEY_GOLD;
  const int accrued = building.countRes();
  const int capacity = gold ? row.MaxStoredGold : row.MaxStoredElixir;
  attribute(3)
      .icon(gold ? "info_icon_coins" : "info_icon_elixirs")
      .bar(accrued, capacity)
      .nextBar(0, capacity)
      .text(formatString("%d/%d", accrued, capacity));
}

void InfoUI::showArmy() {
  const bool own = state().isNormalMode();
  // Comes before the loop, which reads the list of the same side.
  own ? state().refurbishFightSoldierInfo() : state().refurbishOtherFightSoldierInfo();

  Troops troops;
  for (const FightSoldierInfo& entry : own ? state().fightSoldiers : state().otherFightSoldiers) {
    // Entries that are not troops get no card. The space figures are counted from the camps, not
    // from this list.
    if (isTroopId(entry.soldierId)) troops.emplace_back(entry.soldierId, entry.nums);
  }
  int used = 0;
  int capacity = 0;
  LogicInfo::countTroopSpace(own ? state().myTroophousings : state().otherTroophousings, used, capacity);
  showTroops(troops, used, capacity);
}

void InfoUI::showCastleTroops() {
  // The state knows the troops of the own castle only, and shows no other player's castle as if it were that one.
  if (!state().isNormalMode()) return attributes_[1]->setVisible(false);
  const ClanTroopsData& castle = ClanMgr::getSingleton()->myCastleTroops;
  std::map<int, int> counts;
  // The castle lists each soldier singly: three of id 101 become one pair {101, 3}. The map also
  // puts the cards in ascending order of id.
  for (const ClanSoldierInfo& soldier : castle.soldiers) ++counts[soldier.soldierId];
  showTroops({counts.begin(), counts.end()}, castle.usedSpace, castle.capacity);
}

void InfoUI::showTroops(const Troops& troops, int used, int capacity) {
  constexpr int kGap = 10;
  // Written before the check below, so the space used is shown even when no cards can be.
  attribute(2).bar(used, capacity).text(localText("troop_capacity", used, capacity));
  const engine::SpriteFrame* sample = frameNamed("player1_101");
  if (!troopsView_ || !sample) return;

  engine::ScrollView* strip = addStrip(*troopsView_);
  // One frame sets the scale and the spacing for all cards. An area 120 high and a frame 150 high
  // give 0.8.
  const float scale = troopsView_->getContentSize().height / sample->getOriginalSize().height;
  int x = kGap;
  for (const auto& [troopId, count] : troops) {
    engine::Sprite* card = troopCard::createTally(troopId, count, 0.5f, levelOf(troopId));
    // A troop without a card takes up no room, since x has not moved yet.
    if (!card) continue;
    card->setScale(scale);
    card->setPosition(x, 0);
    strip->addChild(card);
    // With a frame 100 wide at scale 0.8, cards stand at 10, 100 and 190. After the last one x
    // already includes the gap at the right end, so it serves as the strip's length.
    x += static_cast<int>(sample->getOriginalSize().width * scale + kGap);
  }
  finishStrip(*strip, x);
}

engine::ScrollView* InfoUI::addStrip(engine::Node& area) {
  auto* strip = engine::ScrollView::create(area.getContentSize());
  strip->setDirection(engine::ScrollDirection::Horizontal);
  area.addChild(strip);
  return strip;
}

void InfoUI::finishStrip(engine::ScrollView& strip, int length) {
  strip.setContentSize({length, strip.getContentSize().height});
  // Compares the length set just above with the visible width; equal widths do not scroll.
  strip.setTouchEnabled(strip.getContentSize().width > strip.getViewSize().width);
}

void InfoUI::showDescription(int kind) {
  enum Tag { kKey = 1, kValue };
  const engine::Dictionary descriptions = engine::loadPropertyList("buildingInfo.plist");
  // Descriptions are filed under the id of level 1, so all levels of a kind share one.
  const engine::Dictionary& facts = descriptions.dictionary(intToString(makeId(kind, 1)));

  auto row = extraRows_.begin();
  for (const auto& fact : facts.entries()) {
    if (fact.key == "Desc") {
      // Takes no row, wherever it stands among the facts.
      if (desc_) desc_->setString(facts.text(fact.key));
    } else if (row != extraRows_.end() && *row) {
      (*row)->getChildByTag<engine::BitmapLabel>(kKey)->setString(fact.key);
      (*row++)->getChildByTag<engine::BitmapLabel>(kValue)->setString(facts.text(fact.key));
    }
  }
}

bool InfoUI::onAssignCCBMemberVariable(engine::Ref*, std::string_view name, engine::Node* node) {
  // The members named first are bound in whichever layout is loaded; the others belong to the
  // layouts listed before them.
  return MemberBinder(name, node)
      .bind("Title", title_)
      .bindNumbered("BuildingAtt", attributes_)
      .bind("Icon", icon_)
      .in({"upgrade_item_0.ccbi"})
      .bind("Name", name_)
      .in({"info_item_0.ccbi", "info_item_1.ccbi", "info_item_2.ccbi"})
      .bind("Desc", desc_)
      .in({"info_item_1.ccbi"})
      .bindNumbered("AppendAtt", extraRows_)
      .in({"info_item_2.ccbi"})
      .bind("TroopsView", troopsView_)
      .bound();
}

engine::ControlCallback InfoUI::onResolveCCBCCControlSelector(engine::Ref*, std::string_view name) {
  const auto close = [](InfoUI*) { GameWorld::current()->hideInfoUI(); };
  return CallbackResolver(this, name).on("menuBackCallback", close).on("menuCloseCallback", close).resolved();
}
