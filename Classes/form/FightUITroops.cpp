/*
 * Fills the lower bar of the battle screen: a card for each kind of troops, the clan's cell, the
 * hero button and the skill buttons. A press on a card stores its tag in the shared state as the
 * kind to drop next and moves the selection mark. onTroopDropped then rewrites the counts and, for
 * the hero, opens the skills. useSkill starts a cooldown in ticks, which onTimer counts down and
 * draws. The hero button gets its id while the cards are built, so buildTroopBar has to run before
 * that button is pressed.
 */
#include <algorithm>

#include "engine/Engine.h"
#include "form/FightUI.h"
#include "form/FormHelpers.h"
#include "form/MessageUI.h"
#include "form/TroopCard.h"
#include "helpers/DisplayHelpers.h"
#include "helpers/TextHelpers.h"
#include "kesh/Game.h"
#include "kesh/battle/SkillMgr.h"
#include "kesh/net/ClanMgr.h"
#include "kesh/shell/ImgMgr.h"
#include "kesh/state/Arithmetic.h"
#include "kesh/state/HeroMgr.h"
#include "kesh/state/LogicInfo.h"
#include "kesh/world/PlayerScene.h"

using engine::ControlState;
using kesh::scene;
using kesh::state;

namespace {

constexpr int kMarkTag = 0;
constexpr int kClanBadgeTag = 1;
// Divides a skill's cd into ticks, of which each call of onTimer takes one: a cd of 2500 lasts 25
// calls.
constexpr int kMsPerSkillTick = 100;

kesh::HeroMgr& hero() { return *kesh::HeroMgr::getSingleton(); }

// The bar tells the hero from the troops by its id in three places, each with its own bound.

/// An entry past the troops' ids is the hero's: it has no stars, and lends its id to the hero button.
bool isHeroEntry(int soldierId) { return !kesh::isTroopId(soldierId); }
/// A drop of any id above the first of the heroes' range puts the hero on the field and brings out its skills.
bool isHeroDrop(int soldierId) { return soldierId > kesh::kFirstHeroRangeId; }
/// Choosing one of the hero kind from the bar asks for a refill while it is hurt.
bool mayNeedRefill(int soldierId) { return kesh::kindOf(soldierId) == kesh::TROOP_HERO; }

engine::SpriteFrame* frame(const std::string& name) { return kesh::ImgMgr::getSingleton()->getFrame(name); }

/// A card of the bar, and the hero button, carry the id of the troops that they choose as their tag.
int soldierIdOf(const engine::Node& card) { return card.getTag(); }
void giveSoldierId(engine::Node& card, int soldierId) { card.setTag(soldierId); }

// The values end the frame's name, so their order matters: a fallen hero of kind 5 shows
// hero_icon_5_2.
enum HeroLook { kHeroReady, kHeroDisabled, kHeroDead };

engine::SpriteFrame* heroFrame(HeroLook look) {
  return frame(formatString("hero_icon_%d_%d", kesh::kindOf(hero().myHero.heroid), look));
}

// select() and hideSelection() use the mark without a null check, so a button must pass through
// here before it is selected.
void addSelectionMark(engine::ControlButton& button) {
  auto* mark = engine::Sprite::createWithFrame(frame("player_select"));
  mark->setPosition(button.getContentSize().center());
  mark->setVisible(false);
  button.addChild(mark, 1, kMarkTag);
}

void askForRefill() {
  const int gems = hero().getFillHeroHPGems();
  // A price below one gem means that there is nothing to sell, and no window opens.
  if (gems < 1) return;
  MessageUI::show(MESSAGE_REFILL_HERO, localText("recover_hero_hp_title"), localText("recover_hero_hp_message", gems),
                  gems, PENDING_NONE);
}

}  // namespace

void FightUI::buildTroopBar() {
  const engine::Size area = troopsView_->getContentSize();
  auto* view = engine::ScrollView::create(area);
  view->setDirection(engine::ScrollDirection::Horizontal);
  troopContainer_ = view->getContainer();

  // Cards are fitted to the bar's height, and cells follow: a card of 100 by 125 in a bar 100 high
  // gets scale 0.8 and a cell 80 wide.
  const float scale = area.height / troopCard::size().height;
  const float cellWidth = troopCard::size().width * scale;
  float rowWidth = 0;
  for (const kesh::FightSoldierInfo& troops : state().fightSoldiers) {
    engine::ControlButton* button = makeTroopButton(troops.soldierId, troops.nums);
    // A kind without a card takes no cell, so the row has no gap.
    if (!button) continue;
    button->setScale(scale);
    button->setPosition(rowWidth, 0);
    troopContainer_->addChild(button);
    rowWidth += cellWidth;
    // Only the first card made is chosen at the start: select() sets selectedButton_, which ends
    // this step for the later ones.
    if (selectedButton_) continue;
    state().setSoldier2Fight(troops.soldierId);
    select(button);
  }
  if (kesh::ClanMgr::getSingleton()->myCastleTroops.count > 0) addClanButton({rowWidth, 0}, scale);

  // A bar that scrolls has room for one more cell, the clan's.
  const bool scrolls = rowWidth >= area.width;
  view->setContentSize({scrolls ? rowWidth + cellWidth : rowWidth, area.height});
  view->setTouchEnabled(scrolls);

  // Keeps a touch on the bar from dropping a troop behind it.
  CUINode* shield = CUINode::create(area);
  shield->addChild(view);
  shield->setTargetTouch(true);
  troopsView_->addChild(shield);
}

engine::ControlButton* FightUI::makeTroopButton(int soldierId, int count) {
  // As shares of the card.
  constexpr engine::Point kCountAt{0.268f, 0.208f};
  constexpr float kStarsAt = 0.396f;
  constexpr float kCountScale = 0.8f;
  constexpr engine::Point kLeftMiddle{0, 0.5f};

  engine::ControlButton* button = troopCard::createNeeded(soldierId);
  if (!button) return nullptr;
  // cardOf() finds the card by this tag, and menuSoldierCallback reads the kind back from it.
  giveSoldierId(*button, soldierId);
  button->addCallback(engine::TouchUpInside, {this, &FightUI::menuSoldierCallback});
  addSelectionMark(*button);

  const engine::Size size = button->getPreferredSize();
  engine::BitmapLabel* label = troopCard::addCount(*button, count);
  label->setAnchorPoint(kLeftMiddle);
  label->setPosition(size.width * kCountAt.x, size.height * kCountAt.y);
  label->setScale(kCountScale);
  // The limit applies before scaling, hence the division. On a card 100 wide the text may be 91.5
  // wide, which at scale 0.8 covers 73.2, the room right of its start.
  label->setFitSize({size.width * (1 - kCountAt.x) / kCountScale, 0});

  if (isHeroEntry(soldierId)) {
    giveSoldierId(*btnHero_, soldierId);
  } else {
    troopCard::addLevelStars(*button, soldierId, kLeftMiddle, size.height * kStarsAt);
  }
  return button;
}

void FightUI::addClanButton(engine::Point position, float scale) {
  engine::Node* item = loadLayout("fight_clan_item.ccbi");
  if (!item) return;
  const int badge = kesh::ClanMgr::getSingleton()->myClan.flag;
  btnClanSoldier_->getChildByTag<engine::Sprite>(kClanBadgeTag)->setFrame(frame(formatString("icon_clan_%d", badge)));
  // The button inside the layout is scaled and placed, while the layout's root stays at the
  // container's origin.
  btnClanSoldier_->setScale(scale);
  btnClanSoldier_->setPosition(position);
  addSelectionMark(*btnClanSoldier_);
  troopContainer_->addChild(item);
}

// Leaves each skill button hidden and disabled; they appear with showSkillBar() and are enabled
// once the hero is dropped.
void FightUI::buildHeroButtons() {
  for (int slot = 0; slot < kSkillSlots; ++slot) {
    engine::ControlButton* button = skillButtons_[slot];
    button->setVisible(false);
    button->setEnabled(false);
    button->setBackgroundFrame(ControlState::Normal, frame("ui_skill_back"));
    const int skillId = *hero().myHero.skillSlot(slot);
    // An empty slot keeps a null overlay, which onTroopDropped reads as a slot without a skill.
    if (skillId == 0) continue;

    const std::string picture = formatString("ui_skill_%d", kesh::kindOf(skillId));
    setButtonFrame(button, frame(picture));
    auto* overlay = engine::ProgressTimer::create(engine::Sprite::createWithFrame(frame(picture + "_0")));
    overlay->setPosition(button->getContentSize().center());
    button->addChild(overlay, 1);
    cooldowns_[slot].overlay = overlay;
  }

  // An id of zero stands for no hero, and the button then stays hidden without any frames.
  const bool hasHero = hero().myHero.heroid != 0;
  btnHero_->setVisible(hasHero);
  if (!hasHero) return;
  setButtonFrame(btnHero_, heroFrame(kHeroReady));
  btnHero_->setBackgroundFrame(ControlState::Disabled, heroFrame(kHeroDisabled));
}

// Null for a kind that has no card in the bar, so callers must check.
engine::ControlButton* FightUI::cardOf(int soldierId) const {
  return troopContainer_->getChildByTag<engine::ControlButton>(soldierId);
}

// The button's enabled state is the only record of the fall that this reads. Disabling it for
// another reason would make onHeroDead return at once.
bool FightUI::heroHasFallen() const { return !btnHero_->isEnabled(); }

// Hides the mark but keeps selectedButton_, so a later select() may hide the same mark again,
// which does no harm.
void FightUI::hideSelection() const {
  if (selectedButton_) selectedButton_->getChildByTag(kMarkTag)->setVisible(false);
}

void FightUI::select(engine::Node* button) {
  hideSelection();
  selectedButton_ = button;
  button->getChildByTag(kMarkTag)->setVisible(true);
}

void FightUI::showSkillBar(bool shown) {
  // Without this a second request for the same state would start the timeline over.
  if (shown == skillBarShown_) return;
  skillBarShown_ = shown;
  animations_->runTimeline(shown ? "skill_in" : "skill_out");
  if (!shown) return;
  for (engine::ControlButton* button : skillButtons_) button->setVisible(true);
}

void FightUI::onTroopDropped() {
  // The clan's troops are tested first, so their drop never counts as the hero's, whatever
  // soldier2Fight holds.
  if (scene().clanSoldier2Fight) {
    state().clanSoldierUsed = 1;
  } else if (isHeroDrop(scene().soldier2Fight)) {
    heroPlaced_ = true;
    for (int slot = 0; slot < kSkillSlots; ++slot) skillButtons_[slot]->setEnabled(cooldowns_[slot].overlay != nullptr);
    showSkillBar(true);
  }

  for (const kesh::FightSoldierInfo& troops : state().fightSoldiers) {
    engine::ControlButton* button = cardOf(troops.soldierId);
    if (!button) continue;
    troopCard::setCount(*button, troops.nums);
    // Only the picture changes for a used-up kind; its card is neither removed nor disabled.
    if (troops.nums.get() == 0) {
      button->setBackgroundFrame(ControlState::Normal,
                                 frame(formatString("player1_%d_0", kesh::kindOf(troops.soldierId))));
    }
  }
}

// Makes the hero the next drop, as if its card had been pressed, and counts it into the total of
// troops left to fight. The mark moves only if the hero has a card.
void FightUI::onHeroRefilled() {
  const int heroId = hero().myHero.heroid;
  kesh::addSaturating(state().fightSoldierTotal, 1);
  state().setSoldier2Fight(heroId);
  if (engine::Node* button = cardOf(heroId)) select(button);
}

void FightUI::onHeroDead() {
  // A second report of the same death does nothing.
  if (heroHasFallen()) return;
  setButtonFrame(btnHero_, heroFrame(kHeroDead));
  btnHero_->setEnabled(false);
  for (Cooldown& cooldown : cooldowns_) {
    // At zero onTimer skips the slot. One left counting would have its button enabled again when
    // it ran out, with the hero already dead.
    cooldown.ticksLeft = 0;
    cooldown.show();
  }
  showSkillBar(false);
}

void FightUI::menuSoldierCallback(engine::Ref* sender, engine::ControlEvent) {
  auto* button = static_cast<engine::Node*>(sender);
  const int soldierId = soldierIdOf(*button);
  // The list is rebuilt from the camps at times, and may have lost the kind since the bar was made.
  if (std::ranges::none_of(state().fightSoldiers, [&](const auto& troops) { return troops.soldierId == soldierId; })) {
    return;
  }
  // The old choice and its mark stay until the refill is done; onHeroRefilled then picks the hero.
  if (mayNeedRefill(soldierId) && !hero().isFullHP()) return askForRefill();
  state().setSoldier2Fight(soldierId);
  select(button);
}

void FightUI::menuClanSoldierCallback(engine::ControlButton* sender) {
  select(sender);
  state().setClanSoldier2Fight();
}

void FightUI::menuHeroCallback(engine::ControlButton* sender) {
  if (!hero().isFullHP()) return askForRefill();
  state().setSoldier2Fight(soldierIdOf(*sender));
  // The hero button has no mark of its own, so the last card's mark is hidden and none takes its
  // place.
  hideSelection();
  // Before the drop a press only chooses the hero; afterwards each press opens or closes the
  // skills.
  if (heroPlaced_ && !scene().isHeroDie()) showSkillBar(!skillBarShown_);
}

void FightUI::useSkill(int slot) {
  Cooldown& cooldown = cooldowns_[slot];
  // The button is disabled only at the next onTimer, so the test of ticksLeft is what stops a
  // second press before that.
  if (!heroPlaced_ || scene().isHeroDie() || cooldown.ticksLeft > 0) return;
  const int skillId = hero().getEquSkill(slot);
  const kesh::SkillInfo* skill = kesh::SkillMgr::getSingleton()->getNode(skillId);
  if (!skill) return;
  // Whole ticks only: a cd of 2550 gives 25, and one below 100 gives none, so the skill is ready
  // again at once. The full length stays in ticks for the overlay's share.
  cooldown.ticksLeft = cooldown.ticks = skill->cd / kMsPerSkillTick;
  scene().useHeroSkill(skillId);
}

void FightUI::onTimer(float) {
  for (int slot = 0; slot < kSkillSlots; ++slot) {
    Cooldown& cooldown = cooldowns_[slot];
    if (cooldown.ticksLeft <= 0) continue;
    --cooldown.ticksLeft;
    cooldown.show();
    // With three ticks the button is disabled at two and one, and enabled at zero. Later calls
    // skip the slot, so they leave the button alone.
    skillButtons_[slot]->setEnabled(cooldown.ticksLeft == 0);
  }
}

void FightUI::Cooldown::show() const {
  // 5 ticks left of 20 give 25 percent. Before the first use both are zero, and fractionOf turns
  // that into 0 without dividing.
  if (overlay) overlay->setPercentage(fractionOf(ticksLeft, ticks) * 100);
}
