/*
 * Builds the report once, when the form opens. The defence log is filtered down to recent raids,
 * each of which becomes a row in a scrolling list, and the same loop adds up the trophies. Nothing
 * is refreshed later: a raid logged while the form is open does not appear in it.
 */
#include "form/RaidNotifyUI.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <string>
#include <vector>

#include "GameWorld.h"
#include "engine/ui/ScrollView.h"
#include "helpers/TextHelpers.h"
#include "kesh/shell/ImgMgr.h"
#include "kesh/state/LogicInfo.h"

using namespace kesh;

namespace {

constexpr float kRowHeight = 61;
constexpr float kLevelScale = 0.5f;
constexpr engine::Size kRoomForName{330, 26};
constexpr engine::Color3 kInk{91, 58, 36};

/// The report reaches back a little before the last login, for a raid that had begun by then.
std::vector<FightMsg> recentDefenses() {
  constexpr int64_t kGraceSeconds = 330;
  const LogicInfo& state = *LogicInfo::getSingleton();
  std::vector<FightMsg> recent;
  std::ranges::copy_if(state.defenseLogs, std::back_inserter(recent), [&](const FightMsg& entry) {
    // Entries with the id -1 are skipped. With a last login at 10000, a raid at 9671 is listed and
    // one at 9670 is not.
    return entry.logId != -1 && entry.battleTime > state.lastLoginTime - kGraceSeconds;
  });
  return recent;
}

engine::Node* makeRow(const FightMsg& entry, float width) {
  auto* row = engine::Node::create();
  const FightUserInfo& attacker = entry.score.attacker;

  auto* icon = engine::Sprite::createWithFrame(ImgMgr::getSingleton()->getFrame("map_Level_icon"));
  const engine::Size iconSize = icon->getContentSize();
  icon->setPosition({iconSize.width / 2 + 5, 27});
  row->addChild(icon);

  auto* level = engine::BitmapLabel::create(intToString(attacker.level), "Font/tbFont_b.fnt");
  level->setScale(kLevelScale);
  // The width is divided by the scale because the label is drawn at half size: an icon 40 wide
  // gives a fit width of 80.
  level->setFitSize({iconSize.width / kLevelScale, 0});
  level->setPosition(iconSize.center());
  icon->addChild(level);

  auto* name = engine::TrueTypeLabel::create(attacker.name, "Font/Quillmark-Magic.ttf", 20);
  name->setDimensions(kRoomForName);
  name->setColor(kInk);
  name->setAnchorPoint({0, 0.5f});
  name->setPosition({iconSize.width + 10, 29});
  row->addChild(name);

  auto* time = engine::BitmapLabel::create(formatTimeAgo(entry.battleTime, true), "Font/tbFont_s.fnt");
  time->setColor({0, 0, 0});
  time->setScale(0.4f);
  time->setAnchorPoint({1, 0.5f});
  time->setPosition({width - 10, 28});
  row->addChild(time);
  return row;
}

}  // namespace

bool RaidNotifyUI::init() {
  if (!addModalLayout("raid_notify.ccbi")) return false;
  const std::vector<FightMsg> defenses = recentDefenses();
  const engine::Size view = itemView_->getContentSize();
  // Never lower than the view, so that a short list still starts at its top edge.
  const float height = std::max(view.height, kRowHeight * static_cast<float>(defenses.size()));

  auto* list = engine::ScrollView::create(view);
  list->setDirection(engine::ScrollDirection::Vertical);
  list->setContentSize({view.width, height});
  // Shows the top of the list first. In a view 300 high, six rows make 366 and an offset of -66;
  // four rows leave the height at 300, the offset at 0 and scrolling off.
  list->setContentOffset({0, view.height - height});
  list->setTouchEnabled(height > view.height);
  itemView_->addChild(list);

  int64_t trophies = 0;
  for (float y = height; const FightMsg& entry : defenses) {
    engine::Node* row = makeRow(entry, view.width);
    // The row is placed by its bottom edge, so y drops before it is used: from 366 the first row
    // lies at 305 and the sixth at 0.
    row->setPositionY(y -= kRowHeight);
    list->addChild(row);
    // The score counts from the attacker's side, hence the minus: raids of 12 and -5 cost the
    // player 7 trophies.
    trophies -= entry.score.cup;
  }
  // A negative number brings its own sign, and zero gets none.
  std::string balance = trophies > 0 ? "+" : "";
  cup_->setString(balance.append(std::to_string(trophies)));
  return true;
}

bool RaidNotifyUI::onAssignCCBMemberVariable(engine::Ref*, std::string_view name, engine::Node* node) {
  return MemberBinder(name, node).bind("Cup", cup_).bind("ItemView", itemView_).bound();
}

engine::ControlCallback RaidNotifyUI::onResolveCCBCCControlSelector(engine::Ref*, std::string_view name) {
  return CallbackResolver(this, name)
      .on("menuCloseCallback", [](RaidNotifyUI*) { GameWorld::current()->hideRaidNotifyUI(); })
      .resolved();
}
