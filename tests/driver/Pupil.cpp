#include "driver/Pupil.h"

#include <algorithm>

#include "driver/Locator.h"
#include "engine/app/Director.h"
#include "helpers/TextHelpers.h"
#include "kesh/shell/GuideMgr.h"
#include "kesh/state/LogicInfo.h"

namespace driver {
namespace {

using desktop::Failure;

/// Long enough for a form to open and for a button to slide into place.
constexpr float kGlanceSeconds = 0.5f;

bool isShown(std::string_view path) { return !findNodes(path).empty(); }

}  // namespace

Pupil::Pupil(Stage& stage) : stage_(stage) {
  constexpr float kBootSeconds = 60;
  if (!stage_.waitUntil([] { return isShown("GameWorld"); }, kBootSeconds)) throw Failure("the game does not start");
}

std::string Pupil::position() const {
  const kesh::GuideMgr& guide = *kesh::GuideMgr::getSingleton();
  return formatString("%d,%d", guide.step, guide.subStep);
}

bool Pupil::hasFinished() const { return kesh::GuideMgr::getSingleton()->isGuideEnd(); }

void Pupil::doAsAsked() {
  // Less than a building takes, or a dead arrow would pass once the timer had run out. Only a battle may last.
  constexpr int kPatience = 40;
  constexpr int kBattlePatience = 240;

  const std::string from = position();
  const int patience = kesh::LogicInfo::getSingleton()->isNormalMode() ? kPatience : kBattlePatience;
  for (int glances = 0; position() == from; ++glances) {
    if (glances == patience) throw Failure("the tutorial is stuck at " + from);
    if (!stage_.waitUntil([&] { return position() != from; }, kGlanceSeconds)) act();
  }
  // A fault may send the tutorial back in the frame that it is known, before the game has ended.
  if (const std::string& fault = engine::director().fault(); !fault.empty()) {
    throw Failure("the game ended for a fault: " + fault);
  }
  left_.push_back(from);
  const auto before = std::ranges::find(left_, position());
  if (before == left_.end()) return;
  std::string round;
  for (auto passed = before; passed != left_.end(); ++passed) round += *passed + " then ";
  throw Failure("the tutorial goes round: " + round + position() + " again");
}

void Pupil::act() {
  if (isShown("CreateUI")) enterName();
  for (const char* button : {"GuideUI.BtnOK", "ScoreUI.BtnBack", "CreateUI.BtnOK", "AchievementUI.Close"}) {
    if (isShown(button)) return tap(button);
  }
  if (isShown("Arrow")) return tap("arrow");
  if (isShown("FightUI")) return dropTroops();
  if (isShown("GuideUI")) tap("50%,50%");
}

void Pupil::tap(std::string_view place) { stage_.press(locate(place), 2 * Stage::kFrame); }

void Pupil::enterName() {
  tap("CreateUI.NameBox");
  stage_.type("Pupil");
  stage_.wait(kGlanceSeconds);
}

/// Somewhere in view there is ground outside the red line.
void Pupil::dropTroops() {
  for (const char* place : {"10%,50%", "90%,50%", "20%,30%", "80%,70%"}) tap(place);
}

}  // namespace driver
