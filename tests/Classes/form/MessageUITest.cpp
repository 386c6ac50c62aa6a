/*
 * Opens message boxes and answers them as a player would, then checks the gems, the buildings, the
 * requests sent to the server and the boxes still up. show() adds a box, pressOnTop() answers the
 * newest one, and boxKinds() lists the open ones from oldest to newest. takeRequests() hands over
 * the requests and forgets them, so a call before a step limits the next check to that step.
 */
#include <gmock/gmock.h>

#include <algorithm>
#include <filesystem>
#include <functional>

#include "HelloWorld.h"
#include "NativeEntry.h"
#include "form/Shop.h"
#include "kesh/net/ClanMgr.h"
#include "kesh/world/buildings/Building.h"
#include "support/FormTest.h"

namespace {

using support::starterBase;
using testing::AllOf;
using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

constexpr int kMine = 20501;
constexpr int kCannon = 10101;
constexpr int kFighter = 10101;

class MessageBox : public support::FormTest {
 protected:
  // Dereferences the result of MessageUI::show(), which is null when the layout is missing, so a
  // test of that case calls MessageUI::show() directly.
  static MessageUI& show(int kind, int value = 0, int action = PENDING_NONE) {
    return *MessageUI::show(kind, "Title", {}, value, action);
  }

  void pressOnTop(std::string_view button) { press(*boxes().back(), button); }
  int gems() const { return logic.myInfo.gem; }

  void enterWithCannonUnderWay() {
    enterGame(starterBase({{.bid = kCannon, .x = 70, .y = 70, .state = kesh::BUILDSTATE_BUILDING, .secondsLeft = 9}}));
  }
};

TEST_F(MessageBox, EveryKindOpensAndAnswersEveryButtonEvenWithoutAGameScene) {
  for (int kind = -13; kind <= 133; ++kind) {
    SCOPED_TRACE(kind);
    for (const int action : {PENDING_UPGRADE, PENDING_BUILD, PENDING_SEARCH, PENDING_RESEARCH, PENDING_CREATE_CLAN}) {
      // Either callback may take the box off its parent, so this reference keeps it alive for the
      // second callback and for getParent().
      const engine::RefPtr<MessageUI> box = &show(kind, 1, action);
      box->menuGemCallback();
      box->menuOKCallback();
      EXPECT_EQ(box->getParent(), nullptr);
      engine::director().getRunningScene()->removeAllChildren();
    }
    // Jumps over a gap in the kinds: after 0 the loop's own increment goes on from 100, so -13 to
    // 0 and 100 to 133 run, 48 kinds with five actions each.
    if (kind == 0) kind = 99;
  }
  EXPECT_THAT(complaints, Not(Contains(HasSubstr("message_"))));
}

TEST_F(MessageBox, ShowsItsOwnTextsAndOnlyTheButtonsOfItsKind) {
  enterGame();
  MessageUI& gold = show(MESSAGE_NO_GOLD, 1234);
  EXPECT_EQ(textOf(gold, "Title"), localText("msg_nogold_title"));
  EXPECT_THAT(textOf(gold, "Message"), HasSubstr("1234"));
  EXPECT_EQ(textOf(gold, "Gem"), intToString(logic.countOther2Gem(1234)));

  // The text is a message and not a format, so its %s has to come out untouched. With Cancel
  // hidden, OK stands alone at x 480.
  MessageUI& notice = *MessageUI::show(MESSAGE_NO_SOLDIER, {}, "100%s");
  EXPECT_EQ(textOf(notice, "Message"), "100%s");
  EXPECT_FALSE(find(notice, "BtnCancel")->isVisible());
  EXPECT_EQ(find(notice, "BtnOK")->getPositionX(), 480);
}

TEST_F(MessageBox, ClosesOnItsKindWithTheCloseCodeOnly) {
  enterGame();
  show(MESSAGE_CHANGE_GLYPH);
  show(MESSAGE_NOTICE);
  // First the right kind with a wrong code, then the close code for a kind that is not up: neither
  // may close a box. The matching pair below closes the older box, so the kind decides and not the
  // place on the stack.
  logic.onNotify(MESSAGE_CHANGE_GLYPH, kesh::toNotifyData(42));
  logic.onNotify(MESSAGE_RATE, kesh::toNotifyData(MessageCloseCode));
  EXPECT_THAT(boxKinds(), ElementsAre(MESSAGE_CHANGE_GLYPH, MESSAGE_NOTICE));
  frame();
  logic.onNotify(MESSAGE_CHANGE_GLYPH, kesh::toNotifyData(MessageCloseCode));
  EXPECT_THAT(boxKinds(), ElementsAre(MESSAGE_NOTICE));
}

TEST_F(MessageBox, OnlyTheTopOneOfSeveralTakesTouches) {
  enterGame();
  show(MESSAGE_GET_GEM, 5);
  show(MESSAGE_NO_SOLDIER);
  pressOnTop("BtnOK");
  EXPECT_THAT(boxKinds(), ElementsAre(MESSAGE_GET_GEM));

  show(MESSAGE_NOTICE);
  press(*boxes().front(), "BtnOK");
  EXPECT_EQ(gems(), kGems);
}

TEST_F(MessageBox, PayingAgainAfterBuyingGemsStillRedoesTheUpgrade) {
  enterGame();
  base().selectBuilding(building(kMine));
  // Without gems the payment opens a second box over the first, which keeps its pending upgrade.
  // That lets the same button pay later, once 50 gems are there.
  logic.myInfo.gem = 0;
  show(MESSAGE_NO_GOLD, 100, PENDING_UPGRADE);
  pressOnTop("BtnGem");
  ASSERT_THAT(boxKinds(), ElementsAre(MESSAGE_NO_GOLD, MESSAGE_NO_GEM));
  pressOnTop("BtnCancel");

  logic.addGem(50);
  pressOnTop("BtnGem");
  EXPECT_THAT(boxKinds(), ElementsAre());
  EXPECT_EQ(gems(), 50 - logic.countOther2Gem(100));
  // An upgrade moves the building to the next id at once, so the mine 20501 is looked up as 20502
  // while the work is under way.
  EXPECT_EQ(building(kMine + 1).record->state, kesh::BUILDSTATE_UPGRADING);
}

TEST_F(MessageBox, StepsAsideForTheShopThatItSendsThePlayerToForGemsAndComesBackToBePaid) {
  enterGame();
  base().selectBuilding(building(kMine));
  logic.myInfo.gem = 0;
  show(MESSAGE_NO_GOLD, 100, PENDING_UPGRADE);
  pressOnTop("BtnGem");
  pressOnTop("BtnOK");
  ASSERT_TRUE(world().shop);
  // The box is hidden but stays on the stack, since it still holds the amount and the upgrade to
  // redo after the shop.
  EXPECT_THAT(boxKinds(), ElementsAre(MESSAGE_NO_GOLD));
  EXPECT_FALSE(boxes().back()->isVisible());

  logic.addGem(50);
  press(*world().shop, "Close");
  frame();
  ASSERT_FALSE(world().shop);
  ASSERT_TRUE(boxes().back()->isVisible());
  pressOnTop("BtnGem");
  EXPECT_THAT(boxKinds(), ElementsAre());
  EXPECT_EQ(gems(), 50 - logic.countOther2Gem(100));
  EXPECT_EQ(building(kMine + 1).record->state, kesh::BUILDSTATE_UPGRADING);
}

TEST_F(MessageBox, PaysForNoResourceWithoutASelectedBuildingOrEnoughGems) {
  enterGame();
  show(MESSAGE_NO_OIL, 100, PENDING_UPGRADE);
  pressOnTop("BtnGem");
  EXPECT_EQ(gems(), kGems);
  ASSERT_THAT(boxKinds(), ElementsAre(MESSAGE_NO_OIL));

  base().selectBuilding(building(kMine));
  logic.myInfo.gem = 0;
  pressOnTop("BtnGem");
  EXPECT_THAT(boxKinds(), ElementsAre(MESSAGE_NO_GEM, MESSAGE_NO_GEM));
}

TEST_F(MessageBox, FreesABuilderForGemsAndRedoesTheUpgrade) {
  enterWithCannonUnderWay();
  base().selectBuilding(building(kMine));
  const int price = parseInt(textOf(show(MESSAGE_NO_WORKER, 0, PENDING_UPGRADE), "Gem"));
  pressOnTop("BtnGem");

  EXPECT_GT(price, 0);
  EXPECT_EQ(gems(), kGems - price);
  EXPECT_EQ(building(kCannon).record->state, kesh::BUILDSTATE_NORMAL);
  EXPECT_EQ(building(kMine + 1).record->state, kesh::BUILDSTATE_UPGRADING);
}

TEST_F(MessageBox, ChargesNothingForAJobThatEndedMeanwhile) {
  enterWithCannonUnderWay();
  base().selectBuilding(building(kCannon));
  show(MESSAGE_NO_WORKER, 0, PENDING_UPGRADE);
  show(MESSAGE_FINISH_NOW);
  // The job has 9 seconds left, so 10 seconds end it while both boxes are open. The call after
  // this one drops the requests sent up to then, so the final check sees just those of the two
  // presses.
  passSeconds(10);
  takeRequests();

  pressOnTop("BtnGem");
  pressOnTop("BtnGem");
  EXPECT_THAT(boxKinds(), ElementsAre());
  EXPECT_EQ(gems(), kGems);
  EXPECT_THAT(takeRequests(), ElementsAre());
}

TEST_F(MessageBox, AvengesTheEntryThatItWasGivenEvenWhenThatIsGone) {
  enterGame();
  auto entry = std::make_unique<kesh::FightMsg>();
  entry->logId = 77;
  entry->score.attacker.uid = 4711;
  // The entry is blanked after this call and before the press, so the box must keep the ids
  // itself: the request still carries attacker 4711 and log 77.
  show(MESSAGE_LOSE_SHIELD).setObject(*entry);
  *entry = {};
  pressOnTop("BtnOK");
  EXPECT_THAT(takeRequests(), ElementsAre(AllOf(HasSubstr("destuid=4711"), HasSubstr("msgid=77"))));
}

TEST_F(MessageBox, CountsDownToTheNextLogin) {
  enterGame();
  MessageUI& box = show(MESSAGE_UNDER_ATTACK, 3);
  // Of 3 seconds 2.5 have gone, and the label still reads 1s. The next second passes the end,
  // which closes the box and sends one request.
  play(2.5f);
  EXPECT_EQ(textOf(box, "Time"), "1s");
  EXPECT_THAT(takeRequests(), ElementsAre());
  play(1);
  EXPECT_THAT(boxKinds(), ElementsAre());
  EXPECT_EQ(takeRequests().size(), 1U);
}

TEST_F(MessageBox, ChangesTheAccountOnlyOnTheExactWord) {
  enterGame();
  show(MESSAGE_ACCOUNT_CHANGE);
  pressOnTop("BtnOK");
  ASSERT_THAT(boxKinds(), ElementsAre(MESSAGE_ACCOUNT_CONFIRM));

  const auto* ok = find<engine::ControlButton>(*boxes().back(), "BtnOK");
  // Typed as std::string so that == below compares characters and not addresses. The right word
  // comes second, so the entries after it also prove that the button is disabled again.
  for (const std::string typed : {"confirm", "CONFIRM", "CONFIRM ", ""}) {
    pressOnTop("InputField");
    native::setTextInputFieldResult(typed);
    EXPECT_EQ(ok->isEnabled(), typed == "CONFIRM") << typed;
  }
}

TEST_F(MessageBox, AsksForTroopsAgainWithExactlyEnoughGems) {
  enterGame();
  // kGems is the highest price that the player can pay and kGems + 1 the lowest that fails, so the
  // pair tests both sides of the limit.
  for (const auto& [price, next] : {std::pair{kGems, MESSAGE_REQUEST_TROOPS}, {kGems + 1, MESSAGE_NO_GEM}}) {
    show(MESSAGE_REQUEST_TROOPS_AGAIN, price);
    pressOnTop("BtnOK");
    EXPECT_THAT(boxKinds(), ElementsAre(next));
    pressOnTop("BtnCancel");
  }
}

TEST_F(MessageBox, JoinsAClanAsItsJoinTypeAllows) {
  enterGame();
  // The set drops equal lists and sorts the rest. Three entries therefore mean that the three join
  // types behave differently, with the type that sends nothing in front.
  std::set<std::vector<std::string>> requests;
  for (const int type : {kesh::CLAN_OPEN, kesh::CLAN_BY_REQUEST, kesh::CLAN_CLOSED}) {
    kesh::ClanMgr::getSingleton()->viewedClan.joinType = type;
    show(MESSAGE_JOIN_CLAN, 55);
    pressOnTop("BtnOK");
    requests.insert(takeRequests());
  }
  EXPECT_THAT(requests, ElementsAre(ElementsAre(), ElementsAre(HasSubstr("=55")), ElementsAre(HasSubstr("=55"))));
}

TEST_F(MessageBox, CreditsAnOrderOnceTheStoreHasConfirmedIt) {
  enterGame();
  MessageUI& box = show(MESSAGE_ORDER_CONFIRM);
  logic.onNotify(kesh::NOTIFY_PURCHASE_OK, kesh::toNotifyData(120));
  EXPECT_EQ(textOf(box, "Gem"), "120");
  pressOnTop("BtnOK");
  EXPECT_EQ(gems(), kGems + 120);
}

TEST_F(MessageBox, LeavesNoMarkBehindWhenARestartRemovesIt) {
  enterGame();
  engine::keyDispatcher().dispatch(engine::Key::Back);
  engine::keyDispatcher().dispatch(engine::Key::Back);
  show(MESSAGE_SYNC_ERROR);
  show(MESSAGE_TIMES_OUT);
  EXPECT_THAT(boxKinds(), ElementsAre(MESSAGE_QUIT, MESSAGE_SYNC_ERROR, MESSAGE_TIMES_OUT));

  HelloWorld::showEx();
  frame();
  // These marks live in the logic, which outlasts the scene, so a box that vanishes with a restart
  // has to clear them without being answered.
  EXPECT_FALSE(logic.quitBoxOpen);
  EXPECT_FALSE(logic.restartBoxOpen);
  EXPECT_NE(logic.msgKind, MESSAGE_TIMES_OUT);
}

TEST_F(MessageBox, ConfirmsACancelledJobASearchDespiteTheShieldAndTheEndOfABattle) {
  enterGame(starterBase({{.bid = kMine + 1, .x = 70, .y = 70, .state = kesh::BUILDSTATE_UPGRADING, .secondsLeft = 9}}));
  base().selectBuilding(building(kMine + 1));
  // Cancelling takes the mine back from 20502 to 20501, while the request names 20502, the id that
  // the job ran under.
  show(MESSAGE_CANCEL_BUILD);
  pressOnTop("BtnOK");
  ASSERT_TRUE(base().curBuilding);
  EXPECT_EQ(base().curBuilding->buildingId, kMine);
  EXPECT_EQ(base().curBuilding->record->state, kesh::BUILDSTATE_NORMAL);
  EXPECT_THAT(takeRequests(), ElementsAre(HasSubstr("bid=20502")));

  show(MESSAGE_LOSE_SHIELD, 0, PENDING_SHIELDED_SEARCH);
  pressOnTop("BtnOK");
  EXPECT_TRUE(world().chgScene);
  EXPECT_EQ(logic.gameMode, kesh::GAMEMODE_WAIT);
  sendOtherBase(starterBase());
  reply(R"({"cid": "otheruserok"})");
  play(2.1f);
  ASSERT_TRUE(world().fightUI);

  show(MESSAGE_END_BATTLE);
  pressOnTop("BtnOK");
  EXPECT_FALSE(world().fightUI);
  EXPECT_TRUE(world().scoreUI);
}

TEST_F(MessageBox, StaysAheadOfTheFormsThatOpenWhileItIsUp) {
  enterGame();
  logic.addSoldier(kFighter, nullptr);
  const struct {
    const char* form;
    std::function<void()> open;
  } kCases[] = {
      {"the battle, once the search's cover ends",
       [this] {
         sendOtherBase(starterBase());
         reply(R"({"cid": "otheruserok"})");
         play(2.1f);
       }},
      {"the shop", [] { world().showShop(kesh::SHOP_TREASURE); }},
      {"a level's reward", [] { world().showPlayerLevelUpUI(); }},
      {"the tutorial's bubble", [] { world().showGuideUI(); }},
  };
  for (const auto& [form, open] : kCases) {
    SCOPED_TRACE(form);
    // The first case needs a search under way to turn into a battle; while a battle display is up,
    // no new search is set up. The search's own requests are dropped so that they don't count as
    // answers to the taps.
    if (!world().fightUI) {
      logic.findAttackUserEx(kOtherUid);
      world().showChgScene(COVER_SEARCH);
      takeRequests();
    }
    show(MESSAGE_QUIT);
    const std::vector<CUINode*> before = findAll<CUINode>(world());
    open();
    // Holds each new form, so that isRunning() can still be asked if a tap has closed it.
    std::vector<engine::RefPtr<CUINode>> opened;
    for (CUINode* each : findAll<CUINode>(world())) {
      if (std::ranges::find(before, each) == before.end()) opened.emplace_back(each);
    }
    ASSERT_FALSE(opened.empty());

    const int gold = logic.myInfo.gold;
    for (const engine::RefPtr<CUINode>& each : opened) {
      for (const engine::ControlButton* button : findAll<engine::ControlButton>(*each)) {
        // A touch on a lower form's button must end at the box: forms that still run, no request
        // and unchanged gold show that the button did not answer.
        if (button->isVisible()) tap(*button);
      }
    }
    frame();
    EXPECT_THAT(boxKinds(), ElementsAre(MESSAGE_QUIT));
    EXPECT_TRUE(std::ranges::all_of(opened, [](const auto& each) { return each->isRunning(); }));
    EXPECT_THAT(takeRequests(), ElementsAre());
    EXPECT_EQ(logic.myInfo.gold, gold);
    pressOnTop("BtnCancel");
  }
}

class MessageBoxLayouts : public support::GameTest {};

TEST_F(MessageBoxLayouts, OneThatIsMissingIsNamedLeavesNoMarkBehindAndEndsTheGame) {
  std::filesystem::remove(content.path() / "ccb/message_box_0.ccbi");
  // Both kinds fail on the same layout file, and neither may leave its open mark set, since there
  // is no box to clear it later.
  EXPECT_EQ(MessageUI::show(MESSAGE_QUIT, {}, {}), nullptr);
  EXPECT_EQ(MessageUI::show(MESSAGE_SYNC_ERROR, {}, {}), nullptr);
  EXPECT_FALSE(logic.quitBoxOpen);
  EXPECT_FALSE(logic.restartBoxOpen);
  EXPECT_THAT(complaints, Contains(HasSubstr("message_box_0.ccbi")));
  EXPECT_THAT(engine::director().fault(), HasSubstr("ccb/message_box_0.ccbi is not there"));
}

}  // namespace
