/*
 * Drives the attack window and its stage map from outside. The fixture's open puts in a stage
 * table and a server reply, taps and button presses follow, and the results are read from labels,
 * the shared logic state, the requests sent and the message boxes shown. Tests that need time to
 * pass move it themselves with frame, play or the clock. The last two turn to the limits of the
 * scrolling map and the bytes of the map file.
 */
#include "form/FindMatchUI.h"

#include <gmock/gmock.h>

#include <cmath>

#include "engine/Engine.h"
#include "form/EnvMapUI.h"
#include "helpers/Files.h"
#include "kesh/data/EnvMapMgr.h"
#include "support/FormTest.h"
#include "support/Tables.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class AttackWindow : public support::FormTest {
 protected:
  AttackWindow() { enterGame(); }

  /// Pairs of a stage and its stars, in the table's order.
  using Stages = std::vector<std::pair<int, int>>;

  // Table and reply come from the same list, so they agree on the stages. The table gives a stage
  // 100 gold and 100 oil while the reply gives 70 gold and no oil, which shows from which of them
  // a label was filled.
  FindMatchUI& open(const Stages& stages = {{0, 0}}, int lives = 5, int secondsToLife = 0, int interval = 1800) {
    std::string table = "stageid,gold,oil";
    std::string progress;
    for (const auto& [id, stars] : stages) {
      table += formatString("\n%d,100,100", id);
      progress += formatString(R"(%s{"stageid": %d, "star": %d, "gold": 70})", progress.empty() ? "" : ",", id, stars);
    }
    support::installTable(*kesh::EnvMapMgr::getSingleton(), table);
    world().showFindMatchUI();
    reply(formatString(R"({"cid": "userpveinfo", "curlife": %d, "maxlife": 5, "lifetime_static": %d,
                           "lasttime_life": %d, "stageinfo": [%s]})",
                       lives, interval, secondsToLife, progress.c_str()));
    frame();
    return *world().findMatchUI;
  }

  static EnvMapUI& map() { return *world().findMatchUI->envMap; }

  void tapStage(int index, engine::Point beside = {}) {
    tap(map().convertToWorldSpace(map().stageNodes.at(index).position + beside));
  }
};

TEST_F(AttackWindow, OpensTheStagesOneAfterAnother) {
  // The right-hand figure of the label is three for a stage of the table: four stages give 12,
  // with the 3 stars earned on the left. A table that starts at stage 1 without a star is expected
  // to give -1.
  const struct {
    Stages stages;
    int maxOpen;
    const char* stars;
  } cases[] = {
      {{{0, 0}, {1, 0}}, 0, "0/6"},
      {{{1, 0}, {2, 0}}, -1, "0/6"},
      {{{1, 3}, {2, 0}, {3, 0}, {1000, 0}}, 2, "3/12"},
      {{{5, 1}, {6, 0}, {1000, 2}}, 6, "3/9"},
      // An open bonus stage without stars holds up whatever follows it in the table.
      {{{5, 1}, {1000, 0}, {6, 0}}, 5, "1/9"},
      {{{4, 1}, {1000, 0}, {5, 0}}, 5, "1/9"},
  };
  for (const auto& each : cases) {
    SCOPED_TRACE(testing::PrintToString(each.stages));
    EXPECT_EQ(textOf(open(each.stages), "Star"), each.stars);
    EXPECT_EQ(map().maxOpenStage, each.maxOpen);
  }
}

TEST_F(AttackWindow, GrantsOneLifeHoweverLongItWasClosed) {
  open({{0, 0}}, 1, 100);
  world().hideFindMatchUI();
  // 10,000 seconds hold the remaining 100 and five whole intervals of 1800 besides, yet a single
  // life is granted, 1 becoming 2, and the countdown starts again from a whole interval.
  clock.advanceMs(10'000'000);
  world().showFindMatchUI();

  EXPECT_EQ(textOf(*world().findMatchUI, "Life"), "2/5");
  EXPECT_EQ(logic.pveLifeLastTime, 1800);
  EXPECT_EQ(std::ranges::count(takeRequests(), "pvectrl ctrl=7"), 1);
}

TEST_F(AttackWindow, CountsTheNextLifeAndTheRefreshDownOnceASecond) {
  FindMatchUI& window = open();
  EXPECT_FALSE(find(window, "LifeNode")->isVisible());
  reply(R"({"cid": "userpveinfo", "curlife": 4, "maxlife": 5, "lifetime_static": 1800, "lasttime_life": 2,
            "lasttime_res": 90, "stageinfo": []})");
  EXPECT_TRUE(find(window, "LifeNode")->isVisible());
  EXPECT_EQ(textOf(window, "RefreshTime"), formatDuration(90, true));

  // Stops at the frame on which the two seconds have run out; the limit of 600 frames keeps a
  // stalled countdown from hanging the test. The life comes with the tick after that, the third.
  for (int frames = 0; frames < 600 && logic.pveLifeLastTime > 0; ++frames) frame();
  ASSERT_EQ(logic.pveLifeLastTime, 0);
  EXPECT_EQ(textOf(window, "Life"), "4/5") << "no life while none of the time is left over";
  EXPECT_EQ(textOf(window, "LifeTime"), formatDuration(0, true));
  EXPECT_EQ(textOf(window, "RefreshTime"), formatDuration(88, true));

  play(1.1f);
  EXPECT_EQ(textOf(window, "Life"), "5/5");
  EXPECT_FALSE(find(window, "LifeNode")->isVisible());
  EXPECT_EQ(textOf(window, "RefreshTime"), formatDuration(87, true));
}

TEST_F(AttackWindow, RaisesThePanelWithTheLootOfTheChosenStage) {
  FindMatchUI& window = open({{0, 0}});
  engine::Node& panel = *find(window, "LootInfo");
  const float lowered = std::trunc(find(window, "MapView")->boundingBox().minY());
  EXPECT_EQ(panel.getPositionY(), lowered);

  tapStage(0);
  play(0.5f);
  EXPECT_EQ(panel.getPositionY(), lowered + panel.getContentSize().height + 5);
  EXPECT_EQ(textOf(window, "LootOil"), "0");
  tapStage(0, {100, 0});
  play(0.3f);
  EXPECT_EQ(panel.getPositionY(), lowered);
}

TEST_F(AttackWindow, OffersTheMissingLivesForAGemAMinute) {
  press(open(), "BtnAddLife");
  EXPECT_THAT(boxKinds(), IsEmpty());

  FindMatchUI& window = open({{0, 0}}, 2, 125);
  press(window, "BtnAddLife");
  ASSERT_THAT(boxKinds(), ElementsAre(MESSAGE_REFILL_PVE_LIFE));
  // Three lives are missing: 125 seconds for the next and 1800 for each of the other two make 3725
  // seconds, or 62.1 minutes, rounded up to 63.
  EXPECT_EQ(textOf(*boxes()[0], "Gem"), "63");
  press(*boxes()[0], "BtnClose");

  open({{0, 0}}, 0, 125);
  // With no life left the wait is 125 + 4 * 1800 = 7325 seconds, so the price is 123 gems and 122
  // is one short.
  logic.myInfo.gem = 122;
  tapStage(0);
  tap(*map().btnAttack);
  EXPECT_THAT(boxKinds(), ElementsAre(MESSAGE_NO_GEM));
}

TEST_F(AttackWindow, OffersNoGemsForLivesThatTakeLessThanNoTime) {
  // The two further lives would add 2 * -3660 seconds and pull the sum below zero. They count as
  // nothing, which leaves 125 seconds and so 3 gems.
  press(open({{0, 0}}, 2, 125, -3660), "BtnAddLife");
  ASSERT_THAT(boxKinds(), ElementsAre(MESSAGE_REFILL_PVE_LIFE));
  EXPECT_EQ(textOf(*boxes()[0], "Gem"), "3") << "the next life alone";
}

TEST_F(AttackWindow, SearchesOnlyWithTroopsAndGoldAndAfterWarningOfTheShield) {
  FindMatchUI& window = open();
  const auto objection = [&] {
    press(window, "BtnFindMatch");
    const int kind = boxes().empty() ? kNoBox : boxes()[0]->kind();
    for (MessageUI* box : boxes()) box->removeFromParent();
    return kind;
  };
  // All three obstacles are there from the start and are removed one by one, which fixes the order
  // of the checks: troops, gold, shield.
  logic.myInfo.gold = logic.getFindGold() - 1;
  logic.myInfo.protectLeft = 60;
  EXPECT_EQ(objection(), MESSAGE_NO_SOLDIER);
  ASSERT_TRUE(logic.addSoldier(10101, nullptr));
  EXPECT_EQ(objection(), MESSAGE_NO_GOLD);
  logic.myInfo.gold = logic.getFindGold();
  EXPECT_EQ(objection(), MESSAGE_LOSE_SHIELD);
  logic.myInfo.protectLeft = 0;
  EXPECT_EQ(objection(), kNoBox);
  EXPECT_EQ(logic.myInfo.gold.get(), 0);
  EXPECT_EQ(world().findMatchUI, nullptr);
}

TEST_F(AttackWindow, SelectsWithinFortyPointsOfAStageOfTheTable) {
  FindMatchUI& window = open({{0, 0}, {2, 0}});
  tapStage(0, {40, 0});
  EXPECT_EQ(logic.envStageId, 0);
  EXPECT_TRUE(map().btnAttack->isVisible());
  EXPECT_EQ(textOf(window, "LootGold"), "70");
  tapStage(2);
  EXPECT_EQ(logic.envStageId, 2);
  EXPECT_FALSE(map().btnAttack->isVisible());
  EXPECT_TRUE(map().btnAttack->isEnabled()) << "a closed stage only hides it";
  tapStage(0, {41, 0});
  EXPECT_EQ(logic.envStageId, -1);
  EXPECT_FALSE(map().btnAttack->isEnabled());

  // The map knows stage 1, but the table does not.
  map().maxOpenStage = 2;
  tapStage(1);
  EXPECT_EQ(logic.envStageId, -1);
  EXPECT_FALSE(map().btnAttack->isVisible());
  engine::Batcher batcher;
  // Nothing is expected of the result; the drawing only has to get through a node whose stage the
  // table lacks.
  window.visit(batcher);
}

TEST_F(AttackWindow, KeepsTheMapFromBeingPulledPastItsEnds) {
  auto& view = *find<engine::ScrollView>(open(), "MapView");
  view.setContentOffset({30, 0});
  EXPECT_EQ(view.getContentOffset().x, 0);
  view.setContentOffset({-5000, 0});
  EXPECT_EQ(view.getContentOffset().x, 960 - 1920);
}

TEST_F(AttackWindow, SavesADraftedMapAndReadsBackTheNodesThatAreWhole) {
  open({{1000, 0}});
  EXPECT_FALSE(map().saveMap());
  const auto addNode = [](engine::Node& parent, int tag, engine::Point position = {}) -> engine::Node& {
    auto* node = engine::Node::create();
    node->setPosition(position);
    parent.addChild(node, 0, tag);
    return *node;
  };
  engine::Node& draft = addNode(map(), 999);
  addNode(draft, 1000, {258.9, 7});
  addNode(addNode(draft, 999), 0, {1, 2});
  ASSERT_TRUE(map().saveMap());

  const std::string bytes = readWholeFile(writableFilePath("map.bin")).value();
  // Numbers take 32 bits, high byte first: a count of 2, then 20 bytes a node for kind, stage, x,
  // y and one more number, so 4 + 2 * 20 = 44. The 258.9 is cut to 258, bytes 1 and 2. The length
  // is passed because the text holds zero bytes, at the first of which a plain literal would end.
  EXPECT_EQ(bytes, std::string("\0\0\0\2"
                               "\0\0\0\1\xff\xff\xff\xff\0\0\0\1\0\0\0\2\0\0\0\0"
                               "\0\0\0\0\0\0\3\xe8\0\0\1\2\0\0\0\7\0\0\0\1",
                               44));
  EXPECT_EQ(EnvMapNode::decode(bytes).at(1).position, engine::Point(258, 7));
  // Cuts the file at every length: up to 23 bytes hold no whole node, 24 to 43 hold the first, and
  // the node cut short is dropped.
  for (std::size_t length = 0; length < bytes.size(); ++length) {
    EXPECT_EQ(EnvMapNode::decode(bytes.substr(0, length)).size(), length < 24 ? 0u : 1u) << length;
  }
  // A count far too high stops at the nodes that are there, and one with its sign bit set yields
  // none.
  EXPECT_EQ(EnvMapNode::decode("\x7f" + bytes.substr(1)).size(), 2u);
  EXPECT_THAT(EnvMapNode::decode("\xff" + bytes.substr(1)), IsEmpty());

  const std::string far = EnvMapNode::encode({{EnvMapNode::kRouteDot, EnvMapNode::kNoStage, {3e9f, -3e9f}, 0}});
  EXPECT_EQ(far.substr(12, 8), std::string("\x7f\xff\xff\xff\x80\0\0\0", 8)) << "as far as 32 bits hold";
}

}  // namespace
