/*
 * Works out what a collector has produced and keeps the icons above a building up to date. Amounts
 * are not stored but derived from `resSeconds` and the row's hourly rate, so the clock is the only
 * thing that has to advance. `onProcIconEx` is called every frame; it therefore compares the
 * wanted icon with `resFull_` or `statusIconName` and touches the sprite only on a change.
 */
#include <algorithm>
#include <cstdint>

#include "helpers/TextHelpers.h"
#include "kesh/data/BuildingInfo.h"
#include "kesh/effects/ParticleSystem.h"
#include "kesh/shell/ImgMgr.h"
#include "kesh/state/Arithmetic.h"
#include "kesh/state/LogicInfo.h"
#include "kesh/world/PlayerScene.h"
#include "kesh/world/Sprites.h"
#include "kesh/world/buildings/Building.h"

namespace kesh {
namespace {

constexpr std::int64_t kHour = 3600;
constexpr int kLeastSecondsToCollect = 30;
constexpr int kIconPauseSeconds = 60;

/// 64 bits wide: a collector left alone for some days overflows 32.
std::int64_t producedIn(std::int64_t seconds, const BuildingInfo& row) { return seconds * row.ResourcePerHour / kHour; }

bool makesElixir(const BuildingInfo& row) { return row.ProducesResource == MONEY_OIL; }

}  // namespace

// Both tests are needed: at 100 an hour, 35 seconds pass the first but give 3500 / 3600 = 0, and
// the 36th brings the first unit. A clock of -1 fails at once.
bool Building::hasNewRes() const { return resSeconds >= kLeastSecondsToCollect && producedIn(resSeconds, info) > 0; }

int Building::countRes() const {
  if (info.ProducesResource < 0) return 0;
  const int capacity = makesElixir(info) ? info.MaxStoredElixir : info.MaxStoredGold;
  return static_cast<int>(std::min<std::int64_t>(capacity, producedIn(resSeconds, info)));
}

// Each call that is cut short adds a note, so this is meant for a collection and not for polling.
int Building::countRes_Sub() const {
  const UserInfo& player = LogicInfo::getSingleton()->myInfo;
  const bool elixir = makesElixir(info);
  const int space = elixir ? shortfall(player.maxOil, player.oil) : shortfall(player.maxGold, player.gold);
  const int amount = countRes();
  if (amount <= space) return amount;

  scene_.addNote(localText(elixir ? "elixir_storages_full_tip" : "gold_storages_full_tip"));
  // Whole seconds are collected, as on the server, so a fast collector may give a little more than fits.
  const std::int64_t seconds = (space * kHour + info.ResourcePerHour - 1) / info.ResourcePerHour;
  // With room for 11 at 9000 an hour, the line above rounds 4.4 seconds up to 5, and 5 seconds
  // give 12. With no room it comes to 0 seconds and nothing is taken.
  return static_cast<int>(producedIn(seconds, info));
}

bool Building::isStorageFull() const {
  const LogicInfo* state = LogicInfo::getSingleton();
  return makesElixir(info) ? state->isOilFull() : state->isGoldFull();
}

const char* Building::collectIconName() const {
  if (makesElixir(info)) return resFull_ ? "ui_img_oil_f" : "ui_img_oil";
  return resFull_ ? "ui_img_gold_f" : "ui_img_gold";
}

void Building::showResTitle() {
  if (!LogicInfo::getSingleton()->isNormalMode()) return;
  if (!statusIcon) {
    resFull_ = isStorageFull();
    statusIcon = addSprite(*scene_.worldNode, collectIconName(), kAnchorCorner, depth::kOverlay);
  }
  // Has to come before `onProcIconEx`, which skips a collector's icon while it is hidden.
  setShown(statusIcon, true);
  onProcIconEx();
  placeCentered(statusIcon, getHeight());
}

void Building::hideResTitle() {
  setShown(statusIcon, false);
  titleWait = kIconPauseSeconds;
}

void Building::onProcIconEx() {
  if (!record) return;
  if (!isComplete()) {
    showStatusIcon(nullptr);
    return;
  }
  const LogicInfo* state = LogicInfo::getSingleton();
  if (!state->isNormalMode()) return;

  if (isCollector(buildingId)) {
    // A hidden collect icon stays hidden here; bringing it back is up to `showResTitle`. Past this
    // test the two flags differ, so flipping `resFull_` makes them equal.
    if (!isShown(statusIcon) || resFull_ == isStorageFull()) return;
    resFull_ = !resFull_;
    statusIcon->setFrame(ImgMgr::getSingleton()->getFrame(collectIconName()));
  } else if (isBarrack(buildingId)) {
    showStatusIcon(barrackIconName());
  } else if (isArmyCamp(buildingId)) {
    showStatusIcon(state->isFullTroophousing() ? "ui_img_full" : nullptr);
  }
}

const char* Building::barrackIconName() const {
  const LogicInfo* state = LogicInfo::getSingleton();
  if (!state->isFullTroophousing()) return state->isEmptyBarrack(record->barrackIndex) ? "ui_img_train" : nullptr;
  const BarrackInfo* queue = getBarrackInfo();
  return isShown(statusIcon) && queue && queue->waitForSpace ? "ui_img_exc" : nullptr;
}

void Building::showStatusIcon(const char* name) {
  if (!name) {
    setShown(statusIcon, false);
    // Forgetting the name lets the same icon return later; otherwise the comparison below would
    // take it for unchanged.
    statusIconName.clear();
  } else if (statusIconName != name) {
    chgIconEx(name);
  }
}

void Building::chgIconEx(const char* name) {
  if (LogicInfo::getSingleton()->isAttackMode()) return;
  if (!name) {
    setShown(statusIcon, false);
    return;
  }
  discard(statusIcon);
  statusIcon = addSprite(*scene_.worldNode, name, kAnchorCorner, depth::kOverlay);
  statusIconName = name;
  placeCentered(statusIcon, getHeight());
}

void Building::setIcon(const char* name) {
  setShown(trainIcon, name != nullptr);
  if (!name) return;
  if (trainIcon) {
    trainIcon->setFrame(ImgMgr::getSingleton()->getFrame(name));
  } else {
    trainIcon = addSprite(*scene_.worldNode, name, kAnchorCorner, depth::kOverlay);
    setLogicPos(logicX, logicY);
  }
}

void Building::shootGold(int count) { burst(goldParticles_, scene_.goldEmitter, count); }

void Building::shootOil(int count) { burst(oilParticles_, scene_.oilEmitter, count); }

void Building::burst(engine::RefPtr<ParticleSystem>& particles, EmitterWorker& emitter, int count) {
  if (!particles) {
    particles = ParticleSystem::create(emitter);
    scene_.worldNode->addChild(particles, depth::kEffects);
  }
  // Set for each burst, because the particle system is kept and the building may have moved since
  // the last one.
  particles->setPosition(centerScenePt());
  particles->emitter(count);
}

}  // namespace kesh
