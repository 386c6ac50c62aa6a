/*
 * Plays the running game scene with simulated touches, passing time and server replies, and checks
 * what the base, the message boxes, the covers and the forms make of them. The fixture enters the
 * game before each test. Within a test the steps build on one another, and those about time check
 * just before and just after a limit.
 */
#include <gmock/gmock.h>

#include "GameLayer.h"
#include "form/ChgScene.h"
#include "form/CreateUI.h"
#include "form/NotifyUI.h"
#include "form/RaidNotifyUI.h"
#include "form/Shop.h"
#include "kesh/net/HttpClient.h"
#include "kesh/state/HeroMgr.h"
#include "support/FormTest.h"

namespace {

using engine::Point;
using enum engine::TouchPhase;
using testing::ElementsAre;
using testing::SizeIs;

class GameScene : public support::FormTest {
 protected:
  GameScene() { enterGame(); }

  static const std::map<int, _TouchNode>& fingers() { return world().gameLayer->touchPoints; }

  // Clear of every display's buttons.
  static constexpr Point kSpot{400, 300};
};

TEST_F(GameScene, AHeldFingerMayStrayTenPoints) {
  touch(Began, kSpot);
  // Each axis is measured on its own: 10 on both is 14.1 in a straight line and still within the
  // allowance, while 11 on one alone is not.
  touch(Moved, kSpot + Point(10, -10));
  EXPECT_TRUE(base().dropArmed);
  touch(Moved, kSpot + Point(0, 11));
  EXPECT_FALSE(base().dropArmed);
  touch(Ended, kSpot);
  EXPECT_TRUE(base().dropArmed);
  EXPECT_FALSE(base().touchDown);
}

TEST_F(GameScene, APinchZoomsAndItsLastFingerNeitherJumpsNorDrops) {
  base().setScale(0.6f, {});
  touch(Began, kSpot, 0);
  touch(Began, kSpot + Point(100, 0), 1);
  touch(Moved, kSpot + Point(150, 0), 1);
  // The fingers went from 100 to 150 apart, so 0.6 becomes 0.6 * 1.5 = 0.9.
  EXPECT_FLOAT_EQ(base().getScale(), 0.9f);

  touch(Began, kSpot + Point(0, 50), 2);
  touch(Moved, kSpot + Point(200, 0), 1);
  touch(Ended, kSpot + Point(0, 50), 2);
  touch(Moved, kSpot + Point(160, 0), 1);
  // The move to 200 made with three fingers down leaves the scale at 0.9; the pinch begins anew
  // from there when the third lifts, so 160 gives 0.9 * 160 / 200 = 0.72.
  EXPECT_FLOAT_EQ(base().getScale(), 0.72f);

  touch(Ended, kSpot, 0);
  // The finger left over starts again from where it is, 400 + 160, so the base has no old distance
  // to catch up on.
  EXPECT_EQ(fingers().at(1).startX, 560);
  EXPECT_FALSE(base().dropOnRelease);
  touch(Ended, kSpot + Point(160, 0), 1);
  EXPECT_TRUE(base().dropOnRelease);
  EXPECT_FALSE(base().zoomMode);
}

TEST_F(GameScene, AFingerThatLiftsWhileAButtonIsHeldIsForgotten) {
  auto* button = engine::ControlButton::create();
  button->setPreferredSize({40, 40});
  button->setPosition(600, 300);
  world().addChild(button);

  // The first finger is on the base, the second holds the button, and the third is not taken up
  // meanwhile. The first must still be forgotten when it lifts, or the base would believe it down.
  for (const engine::TouchPhase lift : {Ended, Cancelled}) {
    touch(Began, kSpot, 0);
    touch(Began, {600, 300}, 1);
    touch(Began, {300, 300}, 2);
    EXPECT_THAT(fingers(), SizeIs(1));
    touch(lift, kSpot, 0);
    EXPECT_THAT(fingers(), SizeIs(0));
    EXPECT_FALSE(base().touchDown);
    // Ends the two touches that are still down, so that the second round starts without them.
    engine::touchDispatcher().cancelAll();
  }
}

TEST_F(GameScene, TimesOutOnceAfterFiveMinutesWithoutATouchOutsideBattles) {
  frame(299);
  tap(kSpot);
  frame(299);
  logic.gameMode = kesh::GAMEMODE_REPLAY;
  frame(100);
  logic.gameMode = kesh::GAMEMODE_NORMAL;
  // 299 seconds have passed since the tap, the 100 of the replay not counted; one more reaches
  // 300. The 400 after that must bring no second box.
  EXPECT_THAT(boxKinds(), ElementsAre());
  frame(1);
  frame(400);
  EXPECT_THAT(boxKinds(), ElementsAre(MESSAGE_TIMES_OUT));
}

TEST_F(GameScene, ATouchOnAnOpenBoxAlsoPutsTheTimeOutOff) {
  MessageUI::show(MESSAGE_NOTICE, {}, {});
  frame(299);
  tap(kSpot);
  frame(299);
  EXPECT_THAT(boxKinds(), ElementsAre(MESSAGE_NOTICE));
  // Without the tap the limit would have passed at 300 already; with it, 301 seconds are reached
  // only here.
  frame(2);
  EXPECT_THAT(boxKinds(), ElementsAre(MESSAGE_NOTICE, MESSAGE_TIMES_OUT));
}

TEST_F(GameScene, KeepsTheSessionAliveOnceAMinute) {
  frame(59);
  EXPECT_THAT(takeRequests(), SizeIs(0));
  frame(1);
  // 118 seconds in all, short of a second request at 120.
  frame(58);
  EXPECT_THAT(takeRequests(), SizeIs(1));
}

TEST_F(GameScene, TheCoverOfAnAttackStaysTwoSecondsAndKeepsTouchesFromTheBase) {
  logic.findAttackUserEx(kOtherUid);
  world().showChgScene(COVER_SEARCH);
  EXPECT_TRUE(find(*world().chgScene, "BtnBack")->isVisible());
  sendOtherBase(support::starterBase());
  reply(R"({"cid": "otheruserok"})");
  // Just under the two seconds: the cover is still up and takes the touch. The 0.2 below leads
  // past them.
  play(1.9f);
  touch(Began, kSpot);
  EXPECT_THAT(fingers(), SizeIs(0));
  ASSERT_TRUE(world().chgScene);

  play(0.2f);
  EXPECT_FALSE(world().chgScene);
  EXPECT_FALSE(kesh::ImgMgr::getSingleton()->isLoaded("wars_bg"));
  EXPECT_EQ(base().getScale(), 0.5f);
}

TEST_F(GameScene, TheCoverOfAVisitEndsWithItsReply) {
  logic.viewUserEx(kOtherUid);
  world().showChgScene(COVER_PLAIN);
  frame();
  EXPECT_FALSE(find(*world().chgScene, "BtnBack")->isVisible());
  sendOtherBase(support::starterBase());
  // The base's data alone does not lift the cover; the reply does, and at once.
  ASSERT_TRUE(world().chgScene);
  reply(R"({"cid": "visitotherok"})");
  EXPECT_FALSE(world().chgScene);
}

TEST_F(GameScene, TheNinthNoteTakesTheFirstOnesPlace) {
  for (int i = 1; i <= 9; ++i) {
    NotifyUI::note(intToString(i));
    // The first note ages 3.5 seconds before the others come, so its label shows at full opacity
    // later only if reuse restarts its time.
    play(i == 1 ? 3.5f : 0);
  }
  play(1);
  const auto& labels = world().notifyUI->getChildren();
  EXPECT_EQ(dynamic_cast<engine::TextNode&>(*labels[0]).getString(), "9");
  EXPECT_EQ(labels[0]->getPosition(), Point(480, 376));
  EXPECT_EQ(labels[0]->getOpacity(), 255);
  // The eighth note, one line of 33 above the ninth at 376.
  EXPECT_EQ(labels[7]->getPositionY(), 409);
  play(3.1f);
  EXPECT_EQ(labels[0]->getOpacity(), 0);
}

TEST_F(GameScene, TheNamingFormFallsBackOnTheAccountsNameAndRefusesNone) {
  world().showCreateUI();
  const CreateUI* first = world().createUI;
  world().showCreateUI();
  press(*world().createUI, "BtnOK");
  EXPECT_EQ(world().createUI, first);
  world().hideCreateUI();
  EXPECT_FALSE(kesh::ImgMgr::getSingleton()->isLoaded("hero_head"));

  // With a name from the account, the same press is accepted and closes the form.
  logic.platformUserName = "grace";
  world().showCreateUI();
  find<engine::EditBox>(*world().createUI, "NameBox")->setText("");
  press(*world().createUI, "BtnOK");
  EXPECT_EQ(logic.myInfo.name, "grace");
  EXPECT_EQ(world().createUI, nullptr);
}

TEST_F(GameScene, FormsShareSomeSheetsAndTheRankingsLeaveTheClanEmblems) {
  const kesh::ImgMgr& images = *kesh::ImgMgr::getSingleton();
  world().showTypeShop();
  world().showShop(1);
  const Shop* shop = world().shop;
  world().showShop(3);
  EXPECT_EQ(world().shop, shop);
  world().hideShop();
  EXPECT_TRUE(images.isLoaded("shop"));
  world().hideTypeShop();
  EXPECT_FALSE(images.isLoaded("shop"));

  world().showRankingUI();
  world().hideRankingUI();
  EXPECT_FALSE(images.isLoaded("game_title"));
  EXPECT_NE(images.findFrame("icon_clan_1"), nullptr);

  logic.iapGift.corFlag = kesh::IapGiftInfo::kPayingOut;
  world().showRaidNotifyUI();
  world().showGiftUI();
  // The notice gives way to the gift form and comes back after it.
  EXPECT_FALSE(world().raidNotifyUI->isVisible());
  world().hideGiftUI();
  EXPECT_TRUE(world().raidNotifyUI->isVisible());
}

// For each form, a second show must keep the one already open, and hiding must clear the member as
// well as take the child out of the world.
TEST_F(GameScene, OpensEachFormOnceAndForgetsItWhenItCloses) {
  using Step = void (GameWorld::*)();
  using Member = const void* (*)();
  struct Form {
    const char* name;
    Step show;
    Step hide;
    Member member;
  };
  // Each form by its show and hide operations and the member that holds it while it is open.
// clang-format off
#define FORM(Name, Operations, member) \
  Form{#Name, &GameWorld::show##Operations, &GameWorld::hide##Operations, \
       [] { return static_cast<const void*>(world().member); }}
  // clang-format on
  const Form forms[] = {
      FORM(TypeShop, TypeShop, typeShop),
      FORM(BarrackUI, BarrackUI, barrackUI),
      FORM(FindMatchUI, FindMatchUI, findMatchUI),
      FORM(MailUI, MailUI, mailUI),
      FORM(FightUI, FightUI, fightUI),
      FORM(InfoUI, InfoUI, infoUI),
      FORM(UpLevelUI, UpLevelUI, upLevelUI),
      FORM(ScoreUI, ScoreUI, scoreUI),
      FORM(ReplayUI, ReplayUI, replayUI),
      FORM(AchievementUI, AchievementUI, achievementUI),
      FORM(CreateUI, CreateUI, createUI),
      FORM(RankingUI, RankingUI, rankingUI),
      FORM(HeroUI, HeroUI, heroUI),
      FORM(SoldierUI, SoldierUI, soldierUI),
      FORM(PlayerUpLevelUI, PlayerLevelUpUI, playerUpLevelUI),
      FORM(LabUI, LabUI, labUI),
      FORM(VisitUI, VisitUI, visitUI),
      FORM(GuideUI, GuideUI, guideUI),
      FORM(RaidNotifyUI, RaidNotifyUI, raidNotifyUI),
      FORM(BonusUI, BonusUI, bonusUI),
      FORM(SkillGlyphUI, SkillGlyphUI, skillGlyphUI),
      FORM(SkillUI, SkillUI, skillUI),
      FORM(ClanUI, ClanUI, clanUI),
      FORM(SettingUI, SettingUI, settingUI),
      FORM(SupportUI, SupportUI, supportUI),
      FORM(SpinUI, SpinUI, spinUI),
      FORM(DailyBonusUI, DailyBonusUI, dailyBonusUI),
      FORM(SaleLogoUI, SaleLogoUI, saleLogoUI),
      FORM(GiftUI, GiftUI, giftUI),
  };
#undef FORM
  // The barracks and the information forms open on the selected building, the gift form on an offer, and the hero's
  // forms are for a base that has one.
  base().selectBuilding(building(30201));
  kesh::HeroMgr::getSingleton()->myHero.heroid = 30102;
  logic.iapGift.corFlag = kesh::IapGiftInfo::kPayingOut;
  // Drops complaints from the setup, so that the check at the end covers the forms alone.
  complaints.clear();
  const std::size_t children = world().getChildren().size();
  for (const Form& form : forms) {
    SCOPED_TRACE(form.name);
    (world().*form.show)();
    const void* opened = form.member();
    EXPECT_NE(opened, nullptr);
    (world().*form.show)();
    EXPECT_EQ(form.member(), opened);
    frame();
    (world().*form.hide)();
    EXPECT_EQ(form.member(), nullptr);
    frame();
    EXPECT_EQ(world().getChildren().size(), children);
  }
  EXPECT_THAT(complaints, testing::IsEmpty());
}

}  // namespace
