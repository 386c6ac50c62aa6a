/*
 * Lists battles or mails under three tabs and lets the player replay, take revenge or collect
 * rewards. A tab change or an arriving list leads to refreshPage(), which copies the shown log and
 * reloads the table; the table then calls back for the number of rows and for each row. Logs are
 * requested from the server when due, with a spinner until they arrive. Rows depend on the static
 * page and view size, so both have to be set before a row is made. Row buttons ask the open
 * mailbox whether the tap fell inside the visible list.
 */
#include "form/MailUI.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <string>
#include <utility>

#include "GameWorld.h"
#include "engine/ui/ControlButton.h"
#include "form/AttackChecks.h"
#include "form/BattleStars.h"
#include "form/FormHelpers.h"
#include "form/ItemMenuUI.h"
#include "form/MainUI.h"
#include "form/MessageUI.h"
#include "form/NotifyUI.h"
#include "form/RowTable.h"
#include "form/TroopCard.h"
#include "helpers/TextHelpers.h"
#include "kesh/Game.h"
#include "kesh/net/HttpClient.h"
#include "kesh/shell/ImgMgr.h"
#include "kesh/state/LogicInfo.h"

using namespace kesh;

namespace {

constexpr engine::Size kRowSize{820, 175};

/// Null while the mails are being fetched anew.
MailInfo* findMail(std::size_t index) { return index < state().mails.size() ? &state().mails[index] : nullptr; }

void recountMailBadge() {
  // Without a main screen there is no badge to update.
  if (MainUI* display = MainUI::current()) display->countMailNums();
}

bool isTapInList(const engine::ControlButton& button) {
  const MailUI* form = GameWorld::current()->mailUI;
  // With no mailbox open, the tap counts as outside.
  return form && form->wasTouchedInList(button);
}

}  // namespace

bool MailUI::init() {
  if (!addModalLayout("mail_bg.ccbi")) return false;
  startListening();
  // Has to precede the table, because the rows lay themselves out by this size.
  mailViewSize = mailView_->getContentSize();
  table_ = RowTable::addTo(*mailView_, {.size = kRowSize,
                                        .count = [this] { return countRows(); },
                                        .make = [this](RowTable&, int position) { return makeRow(position); },
                                        .touched = [this](CUINode& row, int at) { onRowTouched(row, at); }});
  spinner_ = addSpinner(*mailView_);
  menu_ = ItemMenuUI::addTo(*mailView_);
  if (!spinner_ || !menu_) return false;

  refreshPage();
  recountMailBadge();
  // Must follow refreshPage(), which hides the spinner that this call may show.
  fetchPageIfDue(true);
  return true;
}

void MailUI::refreshPage() {
  chooseTab(btnPage_, m_pageIndex);
  spinner_->setVisible(false);
  entries_.clear();
  if (m_pageIndex != kMails) {
    // Entries with logId -1 get no row. They still keep the log in the state from being empty, so
    // fetchPageIfDue() does not ask for a defence log that holds nothing else.
    std::ranges::copy_if(m_pageIndex == kDefenses ? state().defenseLogs : state().attackLogs,
                         std::back_inserter(entries_), [](const FightMsg& entry) { return entry.logId != -1; });
  }
  table_->reloadData();
}

void MailUI::fetchPageIfDue(bool opening) {
  // On opening, only the defence log is asked for while it is empty; an attack log is asked for again, however, once
  // it misses a battle that was reported since. A log on its way is waited for rather than asked for again.
  const bool attackLogDue = state().attackLogOutdated || (!opening && state().attackLogs.empty());
  const bool logAwaited =
      (m_pageIndex == kDefenses && state().defenseLogAwaited) || (m_pageIndex == kAttacks && state().attackLogAwaited);
  // The mails were asked for at the login.
  const bool mailsAwaited = m_pageIndex == kMails && !opening && state().mails.empty();
  // Waiting is tested before requesting, so switching back and forth between tabs does not send a
  // second request for a log already on its way.
  if (logAwaited || mailsAwaited) {
    spinner_->setVisible(true);
  } else if (m_pageIndex == kDefenses && state().defenseLogs.empty()) {
    HttpClient::getSingleton()->requestDefenseLog();
    spinner_->setVisible(true);
  } else if (m_pageIndex == kAttacks && attackLogDue) {
    HttpClient::getSingleton()->requestAttackLog(0);
    spinner_->setVisible(true);
  }
}

int MailUI::countRows() const {
  // Mails are counted in the live state, battles in the filtered copy, so the positions passed to
  // makeRow() fit the container that it reads.
  return static_cast<int>(m_pageIndex == kMails ? state().mails.size() : entries_.size());
}

CUINode* MailUI::makeRow(int position) const {
  CUINode* row = nullptr;
  if (m_pageIndex == kMails) {
    row = MailItem::create(position);
  } else {
    row = BattleLogItem::create(entries_[static_cast<std::size_t>(position)]);
  }
  // Centres the row: one 820 wide in a view of 900 starts at x 40.
  if (row) row->setPositionX((mailViewSize.width - row->getContentSize().width) / 2);
  return row;
}

void MailUI::onRowTouched(CUINode& row, int position) {
  // The cast yields null for a mail, so only battles open the player menu. A sideways drag over
  // the troops is no tap either.
  const auto* battle = dynamic_cast<BattleLogItem*>(&row);
  if (!battle || battle->wasSwiped()) return;
  menu_->resetMenu(battle->rival().uid, battle->rival().name, ItemMenuUI::kNoClan, false);
  menu_->pointAtRow(kRowSize.width, table_->rowCenterY(position));
}

void MailUI::menuPageCallback(engine::ControlButton* sender) {
  // Tapping the open tab again neither reloads nor fetches; it only recounts the badge.
  if (sender->getTag() != m_pageIndex) {
    m_pageIndex = sender->getTag();
    // The menu points at a row of the page that is being left.
    menu_->setVisible(false);
    refreshPage();
    // Read after the reload, so that the offset fits the new page's rows and not the old ones.
    table_->setContentOffset({0, table_->minContainerOffset().y});
    fetchPageIfDue(false);
  }
  recountMailBadge();
}

bool MailUI::wasTouchedInList(const engine::ControlButton& button) const {
  // A row partly scrolled out of the list still has buttons there, so the touch point itself is
  // compared with the view.
  return isTouchInside(button.getLastTouchPoint(), mailView_);
}

void MailUI::pinList() { table_->setContentOffset(offsetAtTouch_); }

bool MailUI::ccTouchBegan(engine::Touch*) {
  // Remembered for pinList(), which a row calls while its troops are being dragged sideways.
  offsetAtTouch_ = table_->getContentOffset();
  return true;
}

bool MailUI::onNotify(int id, const void*) {
  // A notification for a log other than the shown one repaints the current page too.
  if (id == NOTIFY_DEFENSE_LOG || id == NOTIFY_ATTACK_LOG || id == NOTIFY_MAIL_LIST) refreshPage();
  if (id == NOTIFY_REVENGE_ONLINE) NotifyUI::note(localText("revenge_user_online"));
  if (id == NOTIFY_REVENGE_SHIELD) NotifyUI::note(localText("revenge_user_shield"));
  return true;
}

bool MailUI::onAssignCCBMemberVariable(engine::Ref*, std::string_view name, engine::Node* node) {
  return MemberBinder(name, node).bindNumbered("BtnPage", btnPage_).bind("MailView", mailView_).bound();
}

engine::ControlCallback MailUI::onResolveCCBCCControlSelector(engine::Ref*, std::string_view name) {
  return CallbackResolver(this, name)
      .on("menuPageCallback", &MailUI::menuPageCallback)
      .on("menuCloseCallback", [](MailUI*) { GameWorld::current()->hideMailUI(); })
      .resolved();
}

BattleLogItem::~BattleLogItem() {
  // The strip is reference-counted and may outlive the row, so it must not keep a delegate that is
  // gone. It is null when the layout failed to load.
  if (troopsView_) troopsView_->setDelegate(nullptr);
}

bool BattleLogItem::init(const FightMsg& entry) {
  if (!addLayout("battlelog_item.ccbi", MailUI::mailViewSize)) return false;
  entry_ = entry;
  // Taken once at creation, so the row keeps its side of the battle even if another tab is chosen
  // later.
  defended_ = MailUI::m_pageIndex == MailUI::kDefenses;
  setTouchEnabled(true);
  refresh();
  // Set after refresh(), so that filling the strip is not reported as a swipe.
  troopsView_->setDelegate(this);
  return true;
}

void BattleLogItem::refresh() {
  const FightScoreInfo& score = entry_.score;
  // Wide, because the other player's client chose the number.
  const int64_t ownCup = defended_ ? -int64_t{score.cup} : score.cup;
  battleTime_->setString(formatTimeAgo(entry_.battleTime, true));
  playerName_->setString(rival().name);
  playerCup_->setString(intToString(rival().cup));
  gainGold_->setString(intToString(score.gold));
  gainElixir_->setString(intToString(score.oil));
  // Written from the wide value, because the negated number may not fit an int.
  gainCup_->setString(std::to_string(ownCup));
  battleProgress_->setString(destructionText(score));
  showTroops();
  // The cups decide the outcome: a score of 12 reads as -12 and lost for a defender, as 12 and won
  // for an attacker. Zero counts as lost for both.
  showResult(ownCup > 0);

  btnReplay_->setVisible(entry_.canReplay());
  notReplay_->setVisible(!entry_.canReplay());
  // On the attack page both the button and its label are hidden. On the defence page isAttack
  // picks the label instead of the button.
  btnRevenge_->setVisible(defended_ && !entry_.isAttack);
  notRevenge_->setVisible(defended_ && entry_.isAttack);
}

void BattleLogItem::showTroops() {
  constexpr float kCardScale = 0.5f;
  constexpr float kCountScale = 0.7f;
  constexpr float kGap = 2;
  float width = 0;
  for (int i = 0; i < entry_.score.soldierNums; ++i) {
    const FightSoldierInfoEx& troops = entry_.score.soldiers[static_cast<std::size_t>(i)];
    engine::Sprite* card = troopCard::createTally(troops.soldierId, troops.nums, kCountScale);
    // A troop without a card takes no room, so the strip has no hole.
    if (!card) continue;
    card->setScale(kCardScale);
    card->setPosition(width, 0.f);
    troopsView_->addChild(card);
    // `width` is the left edge of the next card: one 100 wide moves it by 50 + 2.
    width += card->getContentSize().width * kCardScale + kGap;
  }
  const engine::Size view = troopsView_->getViewSize();
  // Fractions are dropped first, so 300.7 in a view of 300 does not scroll, while 301.2 does. The
  // gap after the last card is included.
  const bool overflows = std::trunc(width) > view.width;
  if (overflows) troopsView_->setContentSize({std::trunc(width), view.height});
  troopsView_->setTouchEnabled(overflows);
}

void BattleLogItem::showResult(bool won) {
  // The stars are tagged from 1, and the cap keeps the loop from looking up a star that the layout
  // does not have.
  for (int tag = 1; tag <= std::min(entry_.star, BattleStars::kCount); ++tag) {
    stars_->getChildByTag<engine::Sprite>(tag)->setFrame(ImgMgr::getSingleton()->getFrame("star_s_1"));
  }
  if (defended_) {
    battleResult_->setString(won ? "Your Defense Win" : "Your Defense Lost");
  } else {
    battleResult_->setString(won ? "You Won" : "You Lost");
  }
  setPanelFrame(*battleResultBg_, won ? "log_wonitem" : "log_lostitem");
  setPanelFrame(*logBg_, won ? "log_wonbg" : "log_lostbg");
}

bool BattleLogItem::ccTouchBegan(engine::Touch*) {
  // Each touch starts afresh; onRowTouched() later reads what became of this one. Returning false
  // leaves the touch to others.
  swiped_ = false;
  stripXAtTouch_ = troopsView_->getContentOffset().x;
  return false;
}

void BattleLogItem::scrollViewDidScroll(engine::ScrollView* strip) {
  constexpr float kSwipe = 10;
  // Once set, the flag stays for the whole touch, even if the strip is dragged back. From 0, an
  // offset of -12 sets it and -8 does not.
  if (std::abs(strip->getContentOffset().x - stripXAtTouch_) > kSwipe) swiped_ = true;
  // While the troops move sideways, the list is held so that it does not scroll along.
  if (MailUI* form = GameWorld::current()->mailUI; form && swiped_) form->pinList();
}

void BattleLogItem::menuReplayCallback(engine::ControlButton* sender) {
  if (!isTapInList(*sender)) return;
  // The entry is handed over before the mailbox closes, since it belongs to a row of that mailbox.
  // Nothing of the row is used afterwards.
  state().chg2Replay(entry_);
  GameWorld& world = *GameWorld::current();
  world.hideMailUI();
  world.hideMainUI();
  world.showChgScene(COVER_PLAIN);
}

void BattleLogItem::menuRevengeCallback(engine::ControlButton* sender) {
  // A positive revengeLogId means that a revenge is already under way. The troops are checked
  // last, once the tap itself counts.
  if (!isTapInList(*sender) || state().revengeLogId > 0 || !requireTroops()) return;
  if (state().myInfo.protectLeft > 0) {
    // Under a shield nothing is requested yet; the box receives the battle, so that it knows what
    // the question was about.
    if (MessageUI* box = MessageUI::show(MESSAGE_LOSE_SHIELD, {}, localText("have_protect"))) box->setObject(entry_);
  } else {
    HttpClient::getSingleton()->requestRevenge(entry_.score.attacker.uid, entry_.logId);
  }
}

bool BattleLogItem::onAssignCCBMemberVariable(engine::Ref*, std::string_view name, engine::Node* node) {
  return MemberBinder(name, node)
      .bind("BattleTime", battleTime_)
      .bind("PlayerName", playerName_)
      .bind("PlayerCup", playerCup_)
      .bind("GainGold", gainGold_)
      .bind("GainElixir", gainElixir_)
      .bind("GainCup", gainCup_)
      .bind("BattleProgress", battleProgress_)
      .bind("BattleResult", battleResult_)
      .bind("NotReplay", notReplay_)
      .bind("NotRevenge", notRevenge_)
      .bind("Stars", stars_)
      .bind("TroopsView", troopsView_)
      .bind("BattleResultBg", battleResultBg_)
      .bind("LogBg", logBg_)
      .bind("BtnReplay", btnReplay_)
      .bind("BtnRevenge", btnRevenge_)
      .bind("BtnLookup", btnLookup_)
      .bound();
}

engine::ControlCallback BattleLogItem::onResolveCCBCCControlSelector(engine::Ref*, std::string_view name) {
  return CallbackResolver(this, name)
      .on("menuReplayCallback", &BattleLogItem::menuReplayCallback)
      .on("menuRevengeCallback", &BattleLogItem::menuRevengeCallback)
      .resolved();
}

bool MailItem::init(int index) {
  if (!addLayout("mail_item.ccbi", MailUI::mailViewSize)) return false;
  // A place and not a pointer, because the list may be replaced while the row exists; findMail()
  // checks it at each use.
  index_ = static_cast<std::size_t>(index);
  refresh();
  return true;
}

void MailItem::refresh() {
  const MailInfo* mail = findMail(index_);
  if (!mail) return;
  fromName_->setString(mail->uname2);
  title_->setString(mail->title);
  message_->setString(mail->content);
  time_->setString(formatTimeAgo(mail->time, true));

  constexpr int kAmountTag = 1;
  const std::pair<const char*, int> rewards[] = {
      {"info_icon_coin", mail->gold}, {"info_icon_elixir", mail->oil}, {"map_Gems_icon", mail->gem}};
  // Hidden first, because refresh() runs again after collecting and must clear the slots used
  // before.
  for (engine::Sprite* slot : earnAwads_) slot->setVisible(false);
  std::size_t used = 0;
  for (const auto& [icon, amount] : rewards) {
    // Rewards move up without gaps: gold 0, oil 50 and gems 5 fill the first two slots. A state
    // other than 0 shows none, which also hides the button below.
    if (mail->state != 0 || amount <= 0) continue;
    engine::Sprite& slot = *earnAwads_[used++];
    slot.setFrame(ImgMgr::getSingleton()->getFrame(icon));
    slot.getChildByTag<engine::BitmapLabel>(kAmountTag)->setString(intToString(amount));
    slot.setVisible(true);
  }
  btnGetAwards_->setVisible(used > 0);
}

void MailItem::menuGetAwardsCallback(engine::ControlButton* sender) {
  if (!isTapInList(*sender)) return;
  MailInfo* mail = findMail(index_);
  if (!mail || mail->state != 0) return;
  // Marked before anything is credited, so that a second tap finds the mail collected.
  mail->state = 1;
  state().chgGold(mail->gold);
  state().chgOil(mail->oil);
  state().chgGem(mail->gem);
  // The listeners hear of it only when all three amounts are in, so they show the final balance.
  state().onNotify(NOTIFY_USER_INFO, nullptr);
  HttpClient::getSingleton()->getMailAward(mail->id);
  // Takes the rewards and the button off the row, now that the state is 1.
  refresh();
}

bool MailItem::onAssignCCBMemberVariable(engine::Ref*, std::string_view name, engine::Node* node) {
  return MemberBinder(name, node)
      .bind("FromName", fromName_)
      .bind("Title", title_)
      .bind("Message", message_)
      .bind("Time", time_)
      .bindNumbered("EarnAwads", earnAwads_)
      .bind("BtnGetAwards", btnGetAwards_)
      .bound();
}

engine::ControlCallback MailItem::onResolveCCBCCControlSelector(engine::Ref*, std::string_view name) {
  return CallbackResolver(this, name).on("menuGetAwardsCallback", &MailItem::menuGetAwardsCallback).resolved();
}
