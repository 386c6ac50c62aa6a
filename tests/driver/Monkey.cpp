#include "driver/Monkey.h"

#include <algorithm>
#include <functional>
#include <numeric>
#include <optional>
#include <vector>

#include "GameWorld.h"
#include "driver/Locator.h"
#include "driver/MoneyAudit.h"
#include "engine/Engine.h"
#include "form/ChatUI.h"
#include "form/MainUI.h"
#include "form/MessageUI.h"
#include "kesh/data/Ids.h"
#include "kesh/shell/GuideMgr.h"
#include "kesh/world/PlayerScene.h"
#include "kesh/world/buildings/Building.h"

namespace driver {
namespace {

using engine::Point;
using engine::TouchPhase;

constexpr float kTap = 2 * Stage::kFrame;
/// The view that a player zooms out to, to reach far across the base.
constexpr float kWideView = 0.5f;
/// Wider, and the fingers would leave the screen.
constexpr float kWidestPinch = 3;

void collectButtons(const engine::Node& node, std::vector<const engine::ControlButton*>& buttons,
                    bool disabledToo = false) {
  if (!node.isVisible()) return;
  const auto* button = dynamic_cast<const engine::ControlButton*>(&node);
  if (button && (disabledToo || button->isEnabled()) && isOnScreen(button->worldBoundingBox().center())) {
    buttons.push_back(button);
  }
  for (const engine::Node* child : node.getChildren()) collectButtons(*child, buttons, disabledToo);
}

/// Those that a touch reaches first come first.
std::vector<const engine::ControlButton*> shownButtons() {
  std::vector<const engine::ControlButton*> buttons;
  collectButtons(engine::director().overlay(), buttons);
  if (const engine::Node* scene = engine::director().getRunningScene()) collectButtons(*scene, buttons);
  std::ranges::stable_sort(buttons, {}, &engine::Layer::getTouchPriority);
  return buttons;
}

/// Each open form has a band of priorities to itself.
int bandOf(const engine::ControlButton* button) { return button->getTouchPriority() / 10000; }

/// The main display is open, and no form or box lies over it.
bool isAtHome() {
  const MainUI* display = MainUI::current();
  if (!display || !display->isVisible() || kesh::GuideMgr::getSingleton()->isGuiding()) return false;
  const Point shop = display->btnShop->worldBoundingBox().center();
  const auto covers = [&](const engine::Node* node) {
    const auto* form = dynamic_cast<const CUINode*>(node);
    return form && form->isVisible() && form->isTouchEnabled() && form->containsWorldPoint(shop);
  };
  return std::ranges::none_of(GameWorld::current()->getChildren(), covers) && findNodes("MessageUI").empty() &&
         !desktop::DesktopPlatform::openDialog();
}

/// The part of the screen that the display's bars and buttons leave free, where a player brings what to touch.
engine::Rect openMiddle() {
  const engine::Size window = engine::director().getWinSize();
  return {window.width * 0.2f, window.height * 0.2f, window.width * 0.6f, window.height * 0.55f};
}

/// What the tutorial's arrow points at, on the screen or off it.
std::optional<Point> arrowTarget() {
  const kesh::GuideMgr& guide = *kesh::GuideMgr::getSingleton();
  if (!GameWorld::current() || guide.isGuideEnd()) return std::nullopt;
  if (guide.targetControl) return guide.targetControl->worldBoundingBox().center();
  if (guide.targetBuilding) return centerOf(*guide.targetBuilding);
  return std::nullopt;
}

/// The arrow points into the base, which pans and zooms beneath it.
bool arrowPointsIntoTheBase() {
  const kesh::GuideMgr& guide = *kesh::GuideMgr::getSingleton();
  if (!GameWorld::current() || guide.isGuideEnd()) return false;
  const engine::Node* control = guide.targetControl.get();
  return guide.targetBuilding || (control && control == kesh::PlayerScene::getSingleton()->buildOKButton.get());
}

/// A bought building that waits for its OK.
kesh::Building* buildingInPlacement() {
  if (!GameWorld::current()) return nullptr;
  const kesh::PlayerScene& scene = *kesh::PlayerScene::getSingleton();
  kesh::Building* building = scene.curBuilding;
  const bool waits = building && building->placeState == kesh::PLACESTATE_NEW && scene.buildOKButton &&
                     scene.buildOKButton->isVisible();
  return waits ? building : nullptr;
}

/// A finger that comes down there moves the base: it meets no button and no building in placement.
bool isBareGround(Point point) {
  const auto covers = [&](const engine::ControlButton* button) { return button->worldBoundingBox().contains(point); };
  if (std::ranges::any_of(shownButtons(), covers)) return false;
  const kesh::Building* building = buildingInPlacement();
  kesh::Cell cell;
  return !building || !kesh::PlayerScene::getSingleton()->screenToCell(cell, point) ||
         !building->isIn(cell.x, cell.y, true);
}

/// The node is the form or lies in it.
bool holds(const engine::Node& form, const engine::Node& node) {
  for (const engine::Node* above = &node; above; above = above->getParent()) {
    if (above == &form) return true;
  }
  return false;
}

/// Where the player means to touch: the arrow's target, or once the tutorial is over the display's shop button, which
/// lies free at home.
std::optional<Point> goal() {
  if (!GameWorld::current()) return std::nullopt;
  if (kesh::GuideMgr::getSingleton()->isGuiding()) return arrowTarget();
  const MainUI* display = MainUI::current();
  return display ? std::optional(display->btnShop->worldBoundingBox().center()) : std::nullopt;
}

/// Its children, the one drawn on top first.
std::vector<const engine::Node*> topFirst(const engine::Node& node) {
  std::vector<const engine::Node*> children;
  const auto& all = node.getChildren();
  for (auto child = all.rbegin(); child != all.rend(); ++child) children.push_back(child->get());
  std::ranges::stable_sort(children, std::greater(), &engine::Node::getZOrder);
  return children;
}

/// The platform's dialog, the message box or the form that takes the touches meant for the goal; the innermost when
/// they lie one over another. A box or a dialog takes every touch; a form takes those on it, and stands in the way of
/// the base's pans when the arrow points into the base. Null when there is none, and when the innermost holds the
/// arrow's target: that is where the player acts.
const engine::Node* innermostCover(Point goal) {
  if (const desktop::Dialog* dialog = desktop::DesktopPlatform::openDialog()) return dialog;
  const engine::Node* scene = engine::director().getRunningScene();
  if (!scene) return nullptr;
  const bool panning = arrowPointsIntoTheBase();
  const auto covers = [&](const engine::Node& node) {
    const auto* form = dynamic_cast<const CUINode*>(&node);
    // The display is home, and the chat panel has a rule of its own.
    if (!form || !form->isVisible() || !form->isTouchEnabled() || dynamic_cast<const MainUI*>(form) ||
        dynamic_cast<const ChatUI*>(form)) {
      return false;
    }
    return dynamic_cast<const MessageUI*>(form) || form->containsWorldPoint(goal) ||
           (panning && form->containsWorldPoint(openMiddle().center()));
  };
  const engine::Node* control = kesh::GuideMgr::getSingleton()->targetControl.get();
  // The message boxes lie on the scene, above the form manager and its forms.
  for (const engine::Node* layer : topFirst(*scene)) {
    for (const engine::Node* form : layer == GameWorld::current() ? topFirst(*layer) : std::vector{layer}) {
      if (covers(*form)) return control && holds(*form, *control) ? nullptr : form;
    }
  }
  return nullptr;
}

/// The button by which a player leaves the dialog, box or form: its Cancel, Back or Close, as the layouts name them.
/// Shown, enabled or not; null when it has none.
const engine::ControlButton* wayOutOf(const engine::Node& cover) {
  std::vector<const engine::ControlButton*> buttons;
  collectButtons(cover, buttons, true);
  const auto leaves = [](const engine::ControlButton* button) {
    const std::string& name = button->getName();
    return std::ranges::any_of(std::initializer_list<std::string_view>{"Cancel", "Back", "Close"},
                               [&](std::string_view word) { return name.find(word) != std::string::npos; });
  };
  std::erase_if(buttons, std::not_fn(leaves));
  std::stable_partition(buttons.begin(), buttons.end(), std::mem_fn(&engine::ControlButton::isEnabled));
  return buttons.empty() ? nullptr : buttons.front();
}

/// The way out of the innermost cover over the goal, if it has one.
const engine::ControlButton* wayOutOfTheCover() {
  const std::optional<Point> target = goal();
  const engine::Node* cover = target ? innermostCover(*target) : nullptr;
  return cover ? wayOutOf(*cover) : nullptr;
}

/// Runs the moves, which may go on touching after one of them has ended the game with the quit box's OK: that stops
/// them, and the caller finds the game over. An end for a fault goes on up.
void untilTheGameEnds(const std::function<void()>& moves) {
  try {
    moves();
  } catch (const GameOver&) {
    if (!engine::director().fault().empty()) throw;
  }
}

/// Where on the screen free cells for the building lie that would bring it and its OK nearest to the open middle.
std::optional<Point> nearestFreeSpot(const kesh::Building& building, Point toOk) {
  const kesh::PlayerScene& scene = *kesh::PlayerScene::getSingleton();
  const int size = building.getLogicWidth();
  const Point middle = openMiddle().center() - toOk * 0.5f;
  std::optional<Point> nearest;
  for (int y = 1; y < kesh::LOGIC_MAP_SIZE; y += kesh::kCellsPerTile) {
    for (int x = 1; x < kesh::LOGIC_MAP_SIZE; x += kesh::kCellsPerTile) {
      if (!scene.canBuilding(x, y, size, nullptr)) continue;
      const Point spot = footprintOnScreen({x, y}, size);
      if (!nearest || engine::distance(spot, middle) < engine::distance(*nearest, middle)) nearest = spot;
    }
  }
  return nearest;
}

}  // namespace

struct Monkey::Habit {
  std::uint32_t weight;
  void (Monkey::*act)();
};

bool Monkey::step(std::uint32_t number) {
  constexpr std::uint32_t kStepsBetweenChecks = 400;
  static constexpr Habit kHabits[] = {
      {1700, &Monkey::tapButton},   {60, &Monkey::holdButton},
      {560, &Monkey::tapAnywhere},  {100, &Monkey::holdAnywhere},
      {500, &Monkey::tapBuilding},  {120, &Monkey::dragBuilding},
      {200, &Monkey::followArrow},  {200, &Monkey::drag},
      {60, &Monkey::pinch},         {80, &Monkey::pressWithTwoFingers},
      {12, &Monkey::back},          {260, &Monkey::wait},
      {24, &Monkey::pause},         {3, &Monkey::loseContext},
      {12, &Monkey::cutNetwork},    {160, &Monkey::restoreNetwork},
      {40, &Monkey::draw},          {2, &Monkey::kill},
      {30, &Monkey::goRaiding},     {40, &Monkey::research},
      {30, &Monkey::buyGems},       {80, &Monkey::train},
      {20, &Monkey::takeGiftOffer},
  };
  std::seed_seq seeds{seed_, number};
  random_.seed(seeds);

  std::uint32_t roll = below(std::accumulate(std::begin(kHabits), std::end(kHabits), 0u,
                                             [](std::uint32_t sum, const Habit& habit) { return sum + habit.weight; }));
  const Habit* habit = kHabits;
  for (; roll >= habit->weight; ++habit) roll -= habit->weight;
  untilTheGameEnds([&] {
    (this->*habit->act)();
    // A kill is at once: the game gets no further touch, and the money noted before the step is what it had.
    if (killed_) return;
    typeIfAsked();
    if ((number + 1) % kStepsBetweenChecks == 0) findTheWayHome();
  });
  return !killed_ && !stage_.host().isOver();
}

Point Monkey::anyPoint() {
  const engine::Size window = engine::director().getWinSize();
  const std::uint32_t x = below(static_cast<std::size_t>(window.width));
  return {x, below(static_cast<std::size_t>(window.height))};
}

Point Monkey::anyButton() {
  const std::vector<const engine::ControlButton*> buttons = shownButtons();
  if (buttons.empty()) return anyPoint();
  const auto onTop = static_cast<std::size_t>(std::ranges::count(buttons, bandOf(buttons.front()), bandOf));
  return buttons[below(below(4) > 0 ? onTop : buttons.size())]->worldBoundingBox().center();
}

/// Walls would crowd out all else, so each id is as likely as any other.
Point Monkey::anyBuilding() {
  if (!GameWorld::current()) return anyPoint();
  std::map<int, std::vector<Point>> byId;
  for (const auto& building : kesh::PlayerScene::getSingleton()->buildings) {
    if (const Point center = centerOf(*building); isOnScreen(center)) byId[building->buildingId].push_back(center);
  }
  if (byId.empty()) return anyPoint();
  const std::vector<Point>& centers = std::next(byId.begin(), below(byId.size()))->second;
  return centers[below(centers.size())];
}

void Monkey::tapButton() { stage_.press(anyButton(), kTap); }

void Monkey::holdButton() { stage_.press(anyButton(), 1.5f); }

void Monkey::tapAnywhere() { stage_.press(anyPoint(), kTap); }

void Monkey::holdAnywhere() { stage_.press(anyPoint(), 1); }

void Monkey::tapBuilding() { stage_.press(anyBuilding(), kTap); }

void Monkey::dragBuilding() {
  const kesh::Building* selected = GameWorld::current() ? kesh::PlayerScene::getSingleton()->curBuilding : nullptr;
  const Point from = selected ? centerOf(*selected) : anyBuilding();
  stage_.drag(from, anyPoint(), 0.1f);
}

void Monkey::followArrow() {
  const kesh::GuideMgr& guide = *kesh::GuideMgr::getSingleton();
  if (!GameWorld::current() || guide.isGuideEnd()) return tapButton();
  if (guide.targetControl) return stage_.press(guide.targetControl->worldBoundingBox().center(), kTap);
  stage_.press(guide.targetBuilding ? centerOf(*guide.targetBuilding) : anyPoint(), kTap);
}

/// Chance alone seldom gets as far as a battle, or finds a spot where troops may be dropped.
void Monkey::goRaiding() {
  for (const char* button : {"MainUI.BtnAttack", "FindMatchUI.BtnFindMatch"}) {
    if (!findNodes(button).empty()) stage_.press(locate(button), kTap);
  }
  stage_.wait(2);
  if (findNodes("FightUI").empty()) return;
  pinchNear(anyPoint(), 0.3f);
  for (int drop = 0; drop < 6 && !findNodes("FightUI").empty(); ++drop) {
    const std::vector<engine::Node*> troops = findNodes("FightUI.TroopsView.ControlButton");
    if (!troops.empty()) stage_.press(troops[below(troops.size())]->worldBoundingBox().center(), kTap);
    stage_.press(locate("cell:0," + std::to_string(20 + below(44))), 0.8f);
  }
}

bool Monkey::pressIfShown(const std::string& path) {
  const std::vector<engine::Node*> nodes = findNodes(path);
  if (nodes.empty() || !isOnScreen(nodes.front()->worldBoundingBox().center())) return false;
  stage_.press(nodes.front()->worldBoundingBox().center(), kTap);
  return true;
}

bool Monkey::selectOwn(int kind) {
  if (!GameWorld::current()) return false;
  kesh::PlayerScene& scene = *kesh::PlayerScene::getSingleton();
  const auto wanted = std::ranges::find_if(
      scene.buildings, [kind](const auto& building) { return building->kind() == kind && building->isComplete(); });
  if (wanted == scene.buildings.end()) return false;
  const kesh::Building* building = wanted->get();
  const Point center = centerOf(*building) - scene.worldNode->getPosition();
  scene.setCenterPos(center.x, center.y);
  stage_.frame();
  // A tap on the building that is selected already takes the selection away.
  if (scene.curBuilding != building) stage_.press(centerOf(*building), kTap);
  stage_.wait(0.5f);
  return scene.curBuilding == building;
}

/// Starts a research, with gems for the elixir that is short, or finishes the one under way with gems.
void Monkey::research() {
  constexpr int kResearched = 10;
  if (findNodes("LabUI").empty()) {
    if (!isAtHome() || !selectOwn(kesh::BUILDING_LABORATORY) || !pressIfShown("MainUI.BtnResearch")) return tapButton();
    stage_.wait(0.5f);
  }
  if (!findNodes("LabUI.UpgradingNode").empty() && below(2) == 0) {
    pressIfShown("LabUI.BtnFinish");
  } else if (pressIfShown("LabUI.#" + std::to_string(Holdings::kFirstKind + below(kResearched)))) {
    stage_.wait(0.5f);
    if (!pressIfShown("PlayerUpLevelUI.BtnUpgrade")) return back();
    stage_.wait(0.5f);
    if (below(2) == 0) pressIfShown("MessageUI.BtnGem");
  }
  stage_.wait(0.5f);
}

/// A pack of the shop's, now and then the same one twice in a row, as a store may report them together.
void Monkey::buyGems() {
  constexpr int kPacks = 6;
  if (findNodes("Shop").empty()) {
    if (!isAtHome() || !pressIfShown("MainUI.BtnAddGems")) return tapButton();
    stage_.wait(0.5f);
  }
  const std::string pack = "Shop.List.#" + std::to_string(below(kPacks));
  for (std::uint32_t times = below(3) == 0 ? 2 : 1; times > 0; --times) {
    if (!pressIfShown(pack) || findNodes("StoreDialog").empty()) return;
    pressIfShown(below(5) > 0 ? "StoreDialog.Confirm" : "StoreDialog.Cancel");
  }
}

/// Queues troops, takes some out, finishes the queue with gems, closes the form, or goes away or idles while it trains.
void Monkey::train() {
  constexpr float kUntilAsked = 301;
  if (findNodes("BarrackUI").empty()) {
    if (!isAtHome() || !selectOwn(kesh::BUILDING_BARRACK) || !pressIfShown("MainUI.BtnTroops")) return tapButton();
    stage_.wait(0.5f);
  }
  const auto tapOne = [this](const std::string& items, std::uint32_t times) {
    const std::vector<engine::Node*> shown = findNodes(items);
    if (shown.empty()) return;
    const Point item = shown[below(shown.size())]->worldBoundingBox().center();
    for (; times > 0; --times) stage_.press(item, kTap);
  };
  switch (below(12)) {
    case 0:
    case 1:
    case 2:
    case 3:
      return tapOne("BarrackUI.SoldierView.SoldierItem", 1 + below(12));
    case 4:
    case 5:
      return tapOne("BarrackUI.TrainView.SoldierItem", 1 + below(3));
    case 6:
      pressIfShown("BarrackUI.BtnFinishTrain");
      return stage_.wait(0.5f);
    case 7:
    case 8:
      return void(pressIfShown("BarrackUI.Close"));
    case 9:
    case 10:
      return stage_.stayAway(static_cast<float>(5 + below(80)));
    default:
      // A player who does nothing is asked whether anyone is there, and the base loads anew on the answer.
      stage_.wait(kUntilAsked);
      pressIfShown("MessageUI.BtnOK");
  }
}

/// Buys a package of the gift offer, or claims the day's gems of the one that runs, from its form or the list of ways
/// to earn gems.
void Monkey::takeGiftOffer() {
  constexpr int kPackages = 3;
  if (findNodes("GiftUI").empty()) {
    if (!isAtHome() || !pressIfShown("MainUI.BtnFreeBonus")) return tapButton();
    stage_.wait(0.5f);
    if (!pressIfShown("BonusItem:\"Founder's Gift\".BtnEarn")) return void(pressIfShown("BonusUI.Close"));
    stage_.wait(0.5f);
  }
  if (pressIfShown("GiftUI.Claim")) return stage_.wait(0.5f);
  if (pressIfShown("GiftUI.Package" + std::to_string(1 + below(kPackages)) + ".Buy")) {
    pressIfShown("StoreDialog.Confirm");
  }
}

void Monkey::drag() {
  const Point from = anyPoint();
  stage_.drag(from, anyPoint(), 0.1f);
}

void Monkey::pinch() {
  const Point center = anyPoint();
  pinchNear(center, 0.4f + static_cast<float>(below(16)) / 10);
}

void Monkey::pinchNear(Point center, float factor) {
  const engine::Size window = engine::director().getWinSize();
  const float reach = Stage::kPinchSpread * std::max(1.0f, factor) + 1;
  stage_.pinch({std::clamp(center.x, reach, window.width - reach), center.y}, factor);
}

/// The first finger acts while the second is still down, on a screen that may then have changed.
void Monkey::pressWithTwoFingers() {
  const Point first = anyButton();
  const Point second = below(2) ? anyButton() : anyBuilding();
  stage_.touch(TouchPhase::Began, {{0, first}});
  stage_.touch(TouchPhase::Began, {{1, second}});
  stage_.touch(TouchPhase::Ended, {{0, first}});
  stage_.touch(below(4) ? TouchPhase::Ended : TouchPhase::Cancelled, {{1, second}});
}

void Monkey::back() { stage_.backKey(); }

void Monkey::wait() { stage_.wait(below(20) > 0 ? 0.5f : 6); }

void Monkey::pause() {
  constexpr float kAbsences[] = {1, 5, 20, 29, 31, 59, 61, 4000, 200000};
  stage_.stayAway(kAbsences[below(std::size(kAbsences))]);
}

void Monkey::loseContext() { stage_.loseContext(); }

/// Down until restored, or the next few attempts lost after the server has acted, slow to fail, or failed at once.
void Monkey::cutNetwork() {
  using Outcome = WatchedNetwork::Outcome;
  // Up to the 30 seconds that the game gives an attempt, to connect and to read.
  constexpr float kDelays[] = {0.5f, 5, 10, 20, 29, 30};
  constexpr Outcome::Kind kKinds[] = {Outcome::Lose, Outcome::Slow, Outcome::Fail};
  constexpr std::uint32_t kMostAttempts = 3;
  if (below(4) == 0) return stage_.network().setDown(true);
  std::vector<Outcome> outcomes(1 + below(kMostAttempts));
  for (Outcome& outcome : outcomes) {
    outcome.kind = kKinds[below(std::size(kKinds))];
    outcome.seconds = outcome.kind == Outcome::Fail ? 0 : kDelays[below(std::size(kDelays))];
  }
  stage_.network().endNextAttempts(outcomes);
}

void Monkey::restoreNetwork() {
  stage_.network().setDown(false);
  stage_.frame();
}

/// Every node draws, into nothing: loading textures at each restart would leave little time for play.
void Monkey::draw() {
  struct Void final : engine::Renderer {
    engine::TextureHandle createTexture(const engine::Image&) override { return 0; }
    void deleteTexture(engine::TextureHandle) override {}
    void beginFrame(const engine::View&) override {}
    void draw(const engine::Batch&) override {}
    void restoreContext() override {}
  } renderer;
  engine::Batcher batcher;
  batcher.begin(renderer, engine::director().view());
  if (engine::Node* scene = engine::director().getRunningScene()) scene->visit(batcher);
  batcher.end();
}

void Monkey::typeIfAsked() {
  static const std::string kTexts[] = {"",        "Oak Lane",           "%s%n%d", "Zoë ☃ 山", "\xFF\xC3",
                                       "a&b=c+d", std::string(600, 'w')};
  desktop::Dialog* dialog = desktop::DesktopPlatform::openDialog();
  if (dialog) dialog->type(kTexts[below(std::size(kTexts))]);
}

void Monkey::judge() {
  std::seed_seq seeds{seed_};
  random_.seed(seeds);
  untilTheGameEnds([this] { findTheWayHome(); });
}

/// With taps, patience and the moves by which a player brings the arrow's target within reach, a player must get back
/// to the base, or on in the tutorial.
void Monkey::findTheWayHome() {
  constexpr int kMostTries = 1500;
  const kesh::GuideMgr& guide = *kesh::GuideMgr::getSingleton();
  const std::pair lesson(guide.step, guide.subStep);
  stage_.network().restore();
  for (int tries = 0; tries < kMostTries; ++tries) {
    // Back to the start of its step is no way on: a tutorial that keeps going round would count as moving. An earlier
    // step is where a restart resumes, and the way from there is the tutorial's own.
    const std::pair place(guide.step, guide.subStep);
    const bool movedOn = GameWorld::current() && guide.isGuiding() && (lesson < place || guide.step < lesson.first);
    if (isAtHome() || movedOn || stage_.host().isOver()) return;
    const std::uint32_t choice = below(6);
    if (choice == 0) {
      tapAnywhere();
    } else if (choice == 1) {
      tapButton();
    } else if (choice > 3 || !clearTheWay()) {
      followArrow();
    }
    typeIfAsked();
    stage_.wait(0.2f);
  }
  throw desktop::Failure("this screen cannot be left; the tutorial is at " + std::to_string(guide.step) + ',' +
                         std::to_string(guide.subStep));
}

bool Monkey::clearTheWay() {
  return awaitCoveringForm() || leaveCoveringForm() || closeChatPanel() || placeBuildingInReach() || panTowardArrow() ||
         zoomBackIn();
}

/// One whose way out is shut for now, as the lucky wheel's is while it spins, is waited for.
bool Monkey::awaitCoveringForm() {
  const engine::ControlButton* way = wayOutOfTheCover();
  if (!way || way->isEnabled()) return false;
  stage_.wait(0.5f);
  return true;
}

/// A dialog, box or form over the goal is left by its way out, the innermost first.
bool Monkey::leaveCoveringForm() {
  const engine::ControlButton* way = wayOutOfTheCover();
  if (!way || !way->isEnabled()) return false;
  stage_.press(way->worldBoundingBox().center(), kTap);
  return true;
}

/// Its tab slides the panel back, when it lies over the arrow or its target, or over the base that is to be panned.
bool Monkey::closeChatPanel() {
  const std::optional<Point> target = arrowTarget();
  const std::vector<engine::Node*> panel = findNodes("ChatUI.Body.ChatView");
  if (!target || panel.empty()) return false;
  const engine::Rect covered = panel.front()->worldBoundingBox().intersection({{}, engine::director().getWinSize()});
  if (covered.isEmpty()) return false;
  const std::vector<engine::Node*> arrow = findNodes("Arrow");
  const bool coversArrow = !arrow.empty() && covered.intersects(arrow.front()->worldBoundingBox());
  const bool inTheWay = arrowPointsIntoTheBase() && !openMiddle().contains(*target) && covered.intersects(openMiddle());
  if (!covered.contains(*target) && !coversArrow && !inTheWay) return false;
  stage_.press(locate("ChatUI.Body.BtnOpen"), kTap);
  return true;
}

/// A new building that stands where it may not, or whose OK is out of reach, is brought back to the free cells nearest
/// to the middle. While it or they lie outside the middle the base is pinched out, as far as a wide view; the building
/// is panned into the middle, as far as the base goes, and dragged toward the free cells, as far as the middle goes.
/// When the drag brings it no nearer, the base is panned to bring the free cells nearer.
bool Monkey::placeBuildingInReach() {
  constexpr float kNoNearer = 8;
  constexpr float kNearly = 0.9f;
  const kesh::Building* building = buildingInPlacement();
  if (!building) return false;
  const kesh::PlayerScene& scene = *kesh::PlayerScene::getSingleton();
  const engine::ControlButton& ok = *scene.buildOKButton;
  const Point from = centerOf(*building);
  const Point toOk = ok.worldBoundingBox().center() - from;
  const engine::Rect middle = openMiddle();
  if (ok.isEnabled() && middle.contains(from + toOk)) return false;
  // From further out than the wide view the building is too small to grip, and may lie under the display's buttons.
  if (scene.getScale() < kWideView * kNearly && zoomInToward(kWideView)) return true;
  const std::optional<Point> spot = nearestFreeSpot(*building, toOk);
  if (!spot) return false;
  if (!(middle.contains(from) && middle.contains(*spot)) && zoomOut()) return true;
  const auto moved = [&] { return engine::distance(centerOf(*building), from) >= kNoNearer; };
  if (!middle.contains(from)) {
    panBase(middle.center() - from);
    if (moved()) return true;
  }
  // The building moves by whole cells: a goal less than a cell away is as near as a drag brings it.
  const float cell = static_cast<float>(kesh::kCellWidth) * scene.getScale();
  const Point goal(std::clamp(spot->x, middle.minX(), middle.maxX()),
                   std::clamp(spot->y, middle.minY(), middle.maxY()));
  if (engine::distance(from, goal) >= cell) {
    const Point grip = gripOn(*building);
    stage_.drag(grip, grip + (goal - from), 0.3f);
    if (moved()) return true;
  }
  // Half way between the two comes to the middle, so that the next drag has the shortest way.
  panBase(middle.center() - (from + *spot) * 0.5f);
  return true;
}

/// Its middle or one of its corners: some of a building that hangs over the edge of the base is out of a finger's
/// reach.
Point Monkey::gripOn(const kesh::Building& building) {
  const int last = building.getLogicWidth() - 1;
  const kesh::Cell corner{building.getLogicX(), building.getLogicY()};
  const kesh::Cell grips[] = {corner, corner - kesh::Cell{last, 0}, corner - kesh::Cell{0, last},
                              corner - kesh::Cell{last, last}};
  const std::uint32_t choice = below(std::size(grips) + 1);
  return choice == std::size(grips) ? centerOf(building) : footprintOnScreen(grips[choice], 1);
}

/// Drags the base so that the arrow's target comes toward the middle. A target off the screen is looked for from
/// further out first.
bool Monkey::panTowardArrow() {
  const std::optional<Point> target = arrowTarget();
  if (!target || !arrowPointsIntoTheBase() || openMiddle().contains(*target)) return false;
  if (!isOnScreen(*target) && zoomOut()) return true;
  panBase(openMiddle().center() - *target);
  return true;
}

/// By at most a third of the screen at a time, with a finger that comes down on bare ground in the open middle.
void Monkey::panBase(Point shift) {
  const engine::Rect middle = openMiddle();
  const float longest = engine::director().getWinSize().width / 3;
  if (const float length = shift.length(); length > longest) shift = shift * (longest / length);
  const Point third(middle.size.width / 3, middle.size.height / 3);
  const Point offsets[] = {{0, 0},
                           {0, third.y},
                           {0, -third.y},
                           {third.x, 0},
                           {-third.x, 0},
                           {third.x, third.y},
                           {-third.x, third.y},
                           {third.x, -third.y},
                           {-third.x, -third.y}};
  for (const Point offset : offsets) {
    const Point from = middle.center() - shift * 0.5f + offset;
    if (isBareGround(from)) return stage_.drag(from, from + shift, 0.3f);
  }
}

/// From far out the base is pinched back toward its usual size, about the middle. A building in placement is brought
/// to the wide view instead, where it was brought back, or the two would take turns.
bool Monkey::zoomBackIn() {
  constexpr float kFarOut = 0.75f;
  const float zoom = GameWorld::current() ? kesh::PlayerScene::getSingleton()->getScale() : 1;
  if (!arrowPointsIntoTheBase() || zoom >= kFarOut || buildingInPlacement()) return false;
  zoomInToward(1);
  return true;
}

bool Monkey::zoomInToward(float view) {
  const kesh::PlayerScene& scene = *kesh::PlayerScene::getSingleton();
  const float zoom = scene.getScale();
  pinchNear(openMiddle().center(), std::min(view / zoom, kWidestPinch));
  return scene.getScale() > zoom;
}

/// Pinches the base out about the middle, toward a view in which a finger reaches far. False when it is that far out
/// already, or will not go further.
bool Monkey::zoomOut() {
  const kesh::PlayerScene& scene = *kesh::PlayerScene::getSingleton();
  const float zoom = scene.getScale();
  if (zoom <= kWideView) return false;
  pinchNear(openMiddle().center(), kWideView / zoom);
  return scene.getScale() < zoom;
}

}  // namespace driver
