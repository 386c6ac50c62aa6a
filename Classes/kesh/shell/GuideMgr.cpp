#include "kesh/shell/GuideMgr.h"

#include <algorithm>

#include "GameWorld.h"
#include "Utils/ui/CUINodeCache.h"
#include "engine/Engine.h"
#include "engine/core/Singleton.h"
#include "form/BarrackUI.h"
#include "form/ChatUI.h"
#include "form/EnvMapUI.h"
#include "form/FindMatchUI.h"
#include "form/MainUI.h"
#include "form/MessageUI.h"
#include "form/Shop.h"
#include "form/SoldierItem.h"
#include "form/TypeShop.h"
#include "form/UpLevelUI.h"
#include "helpers/TextHelpers.h"
#include "kesh/Game.h"
#include "kesh/battle/Person.h"
#include "kesh/shell/GuideScript.h"
#include "kesh/shell/ImgMgr.h"
#include "kesh/state/HeroMgr.h"
#include "kesh/state/LogicInfo.h"
#include "kesh/world/PlayerScene.h"
#include "kesh/world/buildings/Building.h"

namespace kesh {
namespace {

constexpr const char* kBubbleFile = "guide.csv";

constexpr int kTouchPriority = -99999;
/// The housing space that the player is asked to fill.
constexpr int kFirstArmySize = 20;

/// Null when the base has no such building. One that is still being placed is not on the base: a restart would not
/// find it.
const UserBuildingInfo* recordOf(int buildingId) {
  const Building* building = scene().findBuilding(buildingId);
  const UserBuildingInfo* record = building ? building->record : nullptr;
  return record && record->state != BUILDSTATE_NEW ? record : nullptr;
}

/// Whether what a sub-step of building waits for can still come: the shop's form is open, the building stands, the
/// selected building is the one being placed or the one at work.
bool isWithinReach(const GuideBeat& beat, const GameWorld& world) {
  const Building* selected = scene().curBuilding;
  switch (beat.cue) {
    case GuideCue::Building:
      return recordOf(beat.subject) != nullptr;
    case GuideCue::BuildOKButton:
      return selected && selected->placeState == PLACESTATE_NEW;
    case GuideCue::FinishButton:
      return selected && selected->record && selected->record->occupiesWorker();
    case GuideCue::ShopCategory:
      return world.typeShop != nullptr;
    case GuideCue::ShopItem:
      return world.shop != nullptr;
    default:
      return true;
  }
}

/// Shown, itself and every node above it, in the running scene.
bool isOnScreen(const engine::Node& control) { return control.isRunning() && control.isVisibleInTree(); }

/// The main display's row of buttons for the selected building.
std::vector<engine::Node*> buildingButtons() {
  const MainUI* display = MainUI::current();
  if (!display) return {};
  return {display->contextRow().buttons().begin(), display->contextRow().buttons().end()};
}

/// A node that the display's layout lacks is reported and stays null.
engine::Node* shown(engine::Node* node) {
  ENGINE_ASSERT(node);
  if (node) node->setVisible(true);
  return node;
}

engine::Node* prepareDisplayButton(GuideCue cue, const MainUI& display) {
  switch (cue) {
    case GuideCue::ShopButton:
      return display.btnShop;
    case GuideCue::FinishButton:
      return display.btnFinish;
    case GuideCue::TroopsButton:
      return display.btnTroops;
    case GuideCue::UpgradeButton:
      return display.btnUpgrade;
    case GuideCue::AttackButton:
      return shown(display.btnAttack);
    case GuideCue::AchievementButton:
      shown(display.infoNode);
      return shown(display.btnAchievement);
    default:
      return nullptr;
  }
}

engine::Node* shopItem(const Shop& shop, int index) {
  const auto& items = shop.itemContainer->getChildren();
  return index < std::ssize(items) ? items[static_cast<std::size_t>(index)].get() : nullptr;
}

engine::Node* selectStage(EnvMapUI& map, int index) {
  if (index >= std::ssize(map.stageNodes)) return nullptr;
  map.onSelectStage(map.stageNodes[static_cast<std::size_t>(index)]);
  return map.btnAttack;
}

/// Null while the form that holds the control is closed.
engine::Node* prepareControl(const GuideBeat& beat, const GameWorld& world) {
  const BarrackUI* barracks = world.barrackUI;
  switch (beat.cue) {
    case GuideCue::BuildOKButton:
      return scene().buildOKButton;
    case GuideCue::ShopCategory:
      return world.typeShop ? world.typeShop->menu->getChildByTag(beat.subject) : nullptr;
    case GuideCue::ShopItem:
      return world.shop ? shopItem(*world.shop, beat.subject) : nullptr;
    case GuideCue::TrainButton:
      return barracks && !barracks->cells.empty() ? barracks->cells.front()->btnTrain : nullptr;
    case GuideCue::FinishTrainButton:
      return barracks ? barracks->btnFinishTrain : nullptr;
    case GuideCue::StageAttackButton:
      return world.findMatchUI ? selectStage(*world.findMatchUI->envMap, beat.subject) : nullptr;
    case GuideCue::ConfirmUpgradeButton:
      return world.upLevelUI ? world.upLevelUI->btnUpgrade : nullptr;
    default:
      return world.mainUI ? prepareDisplayButton(beat.cue, *world.mainUI) : nullptr;
  }
}

void deselect() {
  if (!scene().curBuilding) return;
  scene().curBuilding->chgSelMode(false);
  scene().onBuildingSelect(false, nullptr);
  scene().hideArrow();
}

/// Three raiders run at the base from its edge, and the camera goes to meet them.
void startRaid() {
  constexpr int kRaiders = 3;
  constexpr Cell kFirstRaiderCell{5, 40};
  constexpr float kZoom = 0.5f;
  constexpr float kPanSeconds = 1.0f;

  state().gameMode = GAMEMODE_REALATTACK;
  state().fightStarted = true;
  // After a restart the tutorial can come back here from a later battle, whose remains would keep this one from ending.
  state().fightStopped = false;
  state().fightSoldiers.clear();
  state().fightSoldierTotal = 0;
  for (int i = 0; i < kRaiders; ++i) {
    Person* raider = scene().dropPerson2Attack(makeId(TROOP_FIGHTER, 1), kFirstRaiderCell.x, kFirstRaiderCell.y + i);
    if (raider) raider->stepMs /= 2;
  }

  scene().setScale(kZoom, {});
  const engine::Size map = scene().worldNode->getContentSize() * kZoom;
  engine::Point view(-(map.width * 0.8f - engine::director().getWinSize().width), -map.height / 2);
  scene().worldNode->fixPos(view.x, view.y);
  scene().worldNode->runAction(engine::actions::moveTo(kPanSeconds, view));
}

void startCampaignAttack(int stage, GameWorld& world) {
  constexpr int kBorrowedMages = 5;
  state().fightSoldiers.emplace_back(makeId(TROOP_MAGE, 1), kBorrowedMages);
  state().fightSoldierTotal = kBorrowedMages + (HeroMgr::getSingleton()->isFullHP() ? 1 : 0);
  state().attackEnv(stage);
  world.showChgScene(COVER_SEARCH);
}

}  // namespace

GuideMgr* GuideMgr::getSingleton() {
  static engine::Singleton<GuideMgr> instance;
  return &instance.get([] { return new GuideMgr; });
}

GuideMgr::GuideMgr() {
  // A new player would stop at the first bubble that the file lacks, with nothing on the screen to go on with. One that
  // is there but broken, the table has ended the game for; one that is not there, only the tutorial misses.
  bubbleFileThere_ = load(kBubbleFile) || engine::files().exists(kBubbleFile);
  if (!bubbleFileThere_) return;
  bool whole = true;
  for (const GuideBeat& beat : guideScript()) {
    const GuideItemInfo* bubble = beat.cue == GuideCue::Bubble ? getGuideItemInfo(beat.subject) : nullptr;
    if (beat.cue != GuideCue::Bubble || (bubble && !bubble->filename.empty())) continue;
    engine::logMissing(std::string("bubble of ") + kBubbleFile, std::to_string(beat.subject));
    whole = false;
  }
  if (!whole) {
    engine::director().endForFault(std::string("the content cannot be used: the tutorial's ") + kBubbleFile +
                                   " lacks bubbles");
  }
}

void GuideMgr::onLoadEnd() {
  for (int row = 1; row < getHeight(); ++row) {
    const auto cell = [&](std::string_view column) { return std::string(get(column, row)); };
    bubbles_[row - 1] = {cell("filename"), cell("animIn"), cell("animOut"), cell("tip")};
  }
}

const GuideItemInfo* GuideMgr::getGuideItemInfo(int index) const {
  const auto found = bubbles_.find(index);
  return found == bubbles_.end() ? nullptr : &found->second;
}

const GuideItemInfo* GuideMgr::currentBubble() const {
  const GuideBeat* beat = findGuideBeat({step, subStep});
  return beat && beat->cue == GuideCue::Bubble ? getGuideItemInfo(beat->subject) : nullptr;
}

bool GuideMgr::init() {
  GameWorld* world = GameWorld::current();
  if (!world) engine::log("Assert failed: %s", "guide init error!");
  ENGINE_ASSERT(world);

  step = state().guideValue;
  targetControl.reset();
  targetBuilding = nullptr;
  openMessageBox = nullptr;
  if (isGuideEnd()) return true;
  if (!bubbleFileThere_) {
    engine::director().endForFault(std::string("the content cannot be used: the tutorial's ") + kBubbleFile +
                                   " is not there");
    return true;
  }

  setTouchEnabled(true);
  ImgMgr::getSingleton()->addSpriteFrames("game_npc");
  ImgMgr::getSingleton()->addSpriteFrames("person008");
  ImgMgr::getSingleton()->loadImg("ui_attacked_npc");
  hideArrow();
  arrow = CUINodeCache::sharedUINodeCache()->UINodeFromFile("arrow.ccbi", this, &arrowAnimations_);
  if (arrow) arrowScaleY_ = arrow->getScaleY();

  setMainUIButton(world ? world->mainUI : nullptr, false);
  check(step, true);
  refresh(step, subStep);
  return true;
}

void GuideMgr::next() {
  const GuideBeat* beat = findGuideBeat({step, subStep});
  if (!beat) return;
  if (beat->exit == GuideExit::Deselect) deselect();
  if (MainUI* display = MainUI::current(); display && beat->exit == GuideExit::HideMainUI) display->setVisible(false);
  refresh(beat->next.step, beat->next.subStep);
  if (GameWorld* world = GameWorld::current(); world && beat->exit == GuideExit::ShowAllButtons) {
    setMainUIButton(world->mainUI, true);
  }
}

void GuideMgr::refresh(int newStep, int newSubStep) {
  targetControl.reset();
  targetBuilding = nullptr;
  hideArrow();
  GameWorld* world = GameWorld::current();
  if (!world) return;

  if (newStep != step) state().setGuide(newStep);
  moveTo(newStep, newSubStep);
  // Reached by another way than the script's, the sub-step may wait for what cannot come. The step then starts over,
  // and its rule finds the sub-step that the base allows, as after a restart.
  // Work that has just ended passes its finish button on its own, so that one is not awaited.
  if (const GuideBeat* beat = findGuideBeat({step, subStep});
      beat && !isWithinReach(*beat, *world) && !(passingFinishedWork_ && beat->cue == GuideCue::FinishButton)) {
    subStep = 0;
  }
  check(newStep, false);
  if (const GuideBeat* beat = findGuideBeat({step, subStep})) enter(*beat, *world);
  if (arrow) showArrow(*world);
}

void GuideMgr::moveTo(int newStep, int newSubStep) {
  step = newStep;
  subStep = newSubStep;
}

void GuideMgr::check(int fromStep, bool force) {
  const auto atStartOf = [&](int ofStep) { return (force || step == ofStep) && subStep == 0; };

  if (atStartOf(1)) skipIfBuilt(guide::kCannon, 1, 60);
  if (atStartOf(4) && state().myInfo.workerNums >= 2) moveTo(5, 0);
  if (atStartOf(5)) skipIfBuilt(guide::kElixirPump, 5, 60);
  if (atStartOf(6)) skipIfBuilt(guide::kGoldStorage, 6, 50);
  if (atStartOf(7)) skipIfBuilt(guide::kBarracks, 7, 50);
  if (step == 8) skipTrainingDone();
  if (isEquVal(9, 0) && state().countSoldierNums() < kFirstArmySize) moveTo(10, 0);
  if (force && fromStep == 10) {
    const bool named = state().myInfo.name != formatString("uid_%d", state().myInfo.uid);
    moveTo(named ? 11 : 10, 0);
  }
  if (atStartOf(11)) skipIfBuilt(guide::kSecondTownHall, 11, 40);

  if (step != fromStep || subStep == 0) state().setGuide(step);
}

/// A finished building ends its step; an unfinished one leaves only the hurrying to be done.
void GuideMgr::skipIfBuilt(int buildingId, int ofStep, int hurrySubStep) {
  const UserBuildingInfo* record = recordOf(buildingId);
  if (!record) return;
  if (record->state == BUILDSTATE_NORMAL) {
    moveTo(ofStep + 1, 0);
  } else {
    moveTo(ofStep, hurrySubStep);
  }
}

void GuideMgr::skipTrainingDone() {
  const Building* selected = scene().curBuilding;
  if (subStep == 0 && state().countSoldierNums() >= kFirstArmySize) {
    moveTo(9, 0);
  } else if (subStep == 10 && selected && selected->record && isBarrack(selected->record->bid)) {
    subStep = 20;
  } else if (subStep == 30 && state().troopSpaceUsed >= kFirstArmySize) {
    subStep = 40;
  }
}

void GuideMgr::enter(const GuideBeat& beat, GameWorld& world) {
  switch (beat.cue) {
    case GuideCue::Wait:
      return;
    case GuideCue::Bubble:
      return world.showGuideUI();
    case GuideCue::Building:
      return pointAtBuilding(beat.subject);
    case GuideCue::Raid:
      return startRaid();
    case GuideCue::CampaignAttack:
      return startCampaignAttack(beat.subject, world);
    case GuideCue::NameForm:
      return world.showCreateUI();
    default:
      targetControl = prepareControl(beat, world);
  }
}

void GuideMgr::pointAtBuilding(int buildingId) {
  targetBuilding = scene().findBuilding(buildingId);
  if (targetBuilding) scene().centerOfBuilding(*targetBuilding);
}

void GuideMgr::showArrow(GameWorld& world) {
  refreshArrowPos();
  if (targetControl) {
    // That button follows the camera, so the arrow has to ride on it.
    const bool rides = targetControl.get() == scene().buildOKButton.get();
    (rides ? targetControl.get() : &world)->addChild(arrow, depth::kOverlay);
    arrow->setVisible(targetControl->isVisible());
  } else if (targetBuilding) {
    scene().worldNode->addChild(arrow, depth::kOverlay);
  } else {
    return;
  }
  arrowAnimations_->runTimeline("arrow_am");
}

void GuideMgr::refreshArrowPos() {
  if (!arrow) return;
  if (targetControl) {
    arrow->setPosition(arrowPointAt(*targetControl));
  } else if (targetBuilding) {
    arrow->setPosition(PlayerScene::countScenePos(targetBuilding->getCenterPt()) + engine::Point(0, kCellHeight));
  }
  arrow->setVisible(true);
}

engine::Point GuideMgr::arrowPointAt(const engine::Node& control) const {
  // Where the tip rests, as a fraction of the control's height.
  constexpr float kFromAbove = 0.8f;
  constexpr float kFromBelow = 0.2f;
  // The building buttons slide in, so their height is not taken from where they are now.
  constexpr float kBuildingButtonsY = 110;

  const engine::Size size = control.getContentSize();
  const engine::Point anchor = control.getAnchorPoint();
  if (const auto row = buildingButtons(); std::ranges::find(row, &control) != row.end()) {
    return {control.getPositionX(), (kFromAbove - anchor.y) * size.height + kBuildingButtonsY};
  }
  const float tip = arrow->getScaleY() < 0 ? kFromBelow : kFromAbove;
  const engine::Point offset((0.5f - anchor.x) * size.width, (tip - anchor.y) * size.height);
  if (&control == scene().buildOKButton.get()) return size.center() + offset;
  const engine::Node* parent = control.getParent();
  return (parent ? parent->convertToWorldSpace(control.getPosition()) : control.getPosition()) + offset;
}

void GuideMgr::hideArrow() {
  if (!arrow) return;
  arrow->removeFromParent(false);
  arrow->setScaleY(arrowScaleY_);
}

void GuideMgr::setMainUIButton(MainUI* mainUI, bool visible) {
  watchedButtons_.clear();
  if (!mainUI) return;
  // A button that the display's layout lacks is reported and left out; the others are still guarded.
  for (engine::ControlButton* button : {mainUI->btnAttack, mainUI->btnShop, mainUI->btnAchievement, mainUI->btnRanking,
                                        mainUI->btnMail, mainUI->btnAddWorker, mainUI->btnAddShield, mainUI->btnAddGems,
                                        mainUI->btnSetting, mainUI->btnSpin, mainUI->btnFreeBonus}) {
    ENGINE_ASSERT(button);
    if (!button) continue;
    watchedButtons_.emplace_back(button);
    if (button != mainUI->btnShop && button != mainUI->btnAddGems) button->setVisible(visible);
  }
  ENGINE_ASSERT(mainUI->infoNode);
  if (mainUI->infoNode) mainUI->infoNode->setVisible(visible);
  if (ChatUI* chatUI = ChatUI::current()) chatUI->setVisible(visible);
}

void GuideMgr::registerWithTouchDispatcher() { engine::touchDispatcher().addTargeted(this, kTouchPriority, true); }

std::vector<engine::Node*> GuideMgr::guardedControls() const {
  std::vector<engine::Node*> controls(watchedButtons_.begin(), watchedButtons_.end());
  controls.push_back(scene().buildOKButton);
  controls.push_back(scene().buildCancelButton);
  std::erase(controls, nullptr);
  return controls;
}

bool GuideMgr::ccTouchBegan(engine::Touch* touch) {
  const auto touched = [touch](const engine::Node* node) { return CUINode::isPointInside(touch->location, *node); };
  const GameWorld* world = GameWorld::current();
  // Nothing is guarded before the display has been shown, nor while the cover hides the base.
  if (watchedButtons_.empty() || !world || world->chgScene) return false;
  // An open box covers the window and takes its own touches.
  if (openMessageBox && touched(openMessageBox)) return false;
  // With nothing pointed at (a bubble, a wait, the naming form, the end) nothing is held back.
  if (!targetControl && !targetBuilding) return false;
  if (targetControl && touched(targetControl)) return false;
  // Away from the own base a target control is all that may be touched, and a target building holds nothing back.
  if (!state().isNormalMode()) return targetControl != nullptr;

  // In the own base a target in a form, in the shop or in a bubble is all that may be touched. A guarded target or a
  // building leaves the map free, and keeps the player only from the other guarded controls and the building buttons.
  const std::vector<engine::Node*> guarded = guardedControls();
  if (targetControl && std::ranges::find(guarded, targetControl.get()) == guarded.end()) return true;
  // A hidden control keeps its place, and may lie over what the player needs, a form's tab or the map; it takes no
  // touch, so it holds none back.
  const auto inTheWay = [&](const engine::Node* control) { return isOnScreen(*control) && touched(control); };
  return std::ranges::any_of(guarded, inTheWay) || std::ranges::any_of(buildingButtons(), inTheWay);
}

}  // namespace kesh
