/*
 * Draws the clan castle and hangs a flag and a name label above its foot, both attached to the
 * world node and not to the body. updateClan replaces them, and setLogicPos puts them in place, so
 * it has to run after either is created or removed. The timer of a complete castle can also show a
 * clan countdown.
 */
#include "kesh/world/buildings/Building_Clan.h"

#include "engine/scene/Label.h"
#include "helpers/TextHelpers.h"
#include "kesh/net/ClanMgr.h"
#include "kesh/state/LogicInfo.h"
#include "kesh/world/PlayerScene.h"
#include "kesh/world/Sprites.h"

namespace kesh {
namespace {

constexpr float kFlagScale = 2.0f;
constexpr int kFlagLift = 160;

}  // namespace

Building_Clan::Building_Clan(PlayerScene& scene, const BuildingInfo& row)
    : LayeredBuilding(scene, row, BUILDINGTYPE_CLAN) {}

Building_Clan::~Building_Clan() = default;

void Building_Clan::init(int id, int x, int y) {
  addBody(imageName("_2"), {.shakes = false, .hopsCentered = false});
  const LogicInfo* state = LogicInfo::getSingleton();
  const ClanMgr* clans = ClanMgr::getSingleton();
  // In a battle or on a visit the castle on the map is someone else's, so the viewed clan names
  // it.
  const Clan& clan = state->isAttackMode() || state->isVisitMode() ? clans->viewedClan : clans->myClan;
  if (!clan.name.empty()) showName(clan.name);
  Building::init(id, x, y);
}

void Building_Clan::releaseFromScene() {
  discard(flagSprite);
  discard(nameLabel);
  LayeredBuilding::releaseFromScene();
}

void Building_Clan::showName(const std::string& name) {
  // The label is made on first use and later only gets a new text.
  if (!nameLabel) {
    nameLabel = engine::TrueTypeLabel::create("", "Font/Quillmark-Magic.ttf", 32);
    nameLabel->setColor(kNameColor);
    nameLabel->setScale(0.7f);
    nameLabel->setAnchorPoint(kAnchorFoot);
    scene_.worldNode->addChild(nameLabel, depth::kOverlay);
  }
  nameLabel->setString(name);
}

void Building_Clan::setLogicPos(int x, int y) {
  LayeredBuilding::setLogicPos(x, y);
  // Without a flag the name drops to the foot of the castle.
  const engine::Point place = footPoint() + engine::Point(0, flagSprite ? kFlagLift : 0);
  setShown(flagSprite, !isPictureHidden());
  moveTo(flagSprite, place);
  moveTo(nameLabel, place);
}

void Building_Clan::reorder(int z) {
  LayeredBuilding::reorder(z);
  // The name keeps its overlay depth; only the flag is sorted with the castle.
  if (flagSprite) flagSprite->setZOrder(z);
}

void Building_Clan::updateClan(int shown, int flag, const char* name) {
  // The old flag goes in either case, since a new one may need another picture.
  discard(flagSprite);
  if (shown != 0) {
    flagSprite = addSprite(*scene_.worldNode, formatString("icon_clan_%d", flag), kAnchorFoot, depth::kStanding);
  }
  if (flagSprite) flagSprite->setScale(kFlagScale);
  if (name) {
    showName(name);
  } else {
    discard(nameLabel);
  }
  // New sprites have no position yet, and a vanished flag changes the height of the name.
  setLogicPos(logicX, logicY);
}

void Building_Clan::setClanCD(int total, int left) {
  if (!isComplete()) return;
  setTime(total, left);
  setLogicPos(logicX, logicY);
}

}  // namespace kesh
