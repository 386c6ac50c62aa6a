/*
 * Holds the tutorial as one constant table and answers lookups in it; nothing here changes at run
 * time. Each row ties a position, a step with its sub-step, to a cue, a number that the cue reads
 * in its own way, and the position that follows. GuideMgr keeps the current position, finds its
 * row here, acts on the cue, and in next() applies the row's exit and moves on. Its skipping rules
 * name positions by number, such as sub-step 60 of step 1, so renumbering rows means changing
 * those rules too.
 */
#include "kesh/shell/GuideScript.h"

#include <algorithm>
#include <iterator>

#include "kesh/shell/GuideMgr.h"

namespace kesh {
namespace {

using enum GuideCue;
using enum GuideExit;

// Tags of the entries in the shop's category menu, which prepareControl looks up with
// getChildByTag. They have to match that menu's tags, or no control is found and the arrow stays
// hidden. The number of a ShopItem row is instead a position counted from 0.
constexpr int kArmy = 1;
constexpr int kResources = 2;
constexpr int kDefences = 3;

// A sub-step that no other leads to is where a returning player takes up a construction that was left running.
constexpr GuideBeat kScript[] = {
    // Welcome.
    {{0, 0}, Bubble, 0, {0, 10}},
    {{0, 10}, Bubble, 1, {0, 20}},
    {{0, 20}, Bubble, 2, {1, 0}},
    // A cannon.
    {{1, 0}, Bubble, 3, {1, 10}},
    {{1, 10}, ShopButton, 0, {1, 20}},
    {{1, 20}, ShopCategory, kDefences, {1, 30}},
    {{1, 30}, ShopItem, 0, {1, 40}},
    {{1, 40}, Bubble, 4, {1, 50}},
    {{1, 50}, BuildOKButton, 0, {1, 70}},
    {{1, 60}, GuideCue::Building, guide::kCannon, {1, 70}},
    {{1, 70}, FinishButton, 0, {2, 0}, Deselect},
    // The cannon fends off a raid.
    {{2, 0}, Bubble, 5, {2, 10}, HideMainUI},
    {{2, 10}, Bubble, 6, {2, 20}},
    {{2, 20}, Raid, 0, {2, 30}},
    {{2, 30}, Bubble, 7, {2, 40}},
    {{2, 40}, Bubble, 8, {3, 0}},
    // The counter-attack, with borrowed troops.
    {{3, 0}, Bubble, 9, {3, 10}, HideMainUI},
    {{3, 10}, CampaignAttack, 0, {3, 20}},
    {{3, 20}, Bubble, 10, {3, 30}},
    {{3, 30}, Wait, 0, {3, 40}},
    {{3, 40}, Bubble, 11, {4, 0}},
    // A second builder.
    {{4, 0}, Bubble, 12, {4, 10}},
    {{4, 10}, ShopButton, 0, {4, 20}},
    {{4, 20}, ShopCategory, kResources, {4, 30}},
    {{4, 30}, ShopItem, 4, {4, 40}},
    {{4, 40}, BuildOKButton, 0, {5, 0}, Deselect},
    // An elixir pump.
    {{5, 0}, Bubble, 13, {5, 10}},
    {{5, 10}, Bubble, 14, {5, 20}},
    {{5, 20}, ShopButton, 0, {5, 30}},
    {{5, 30}, ShopCategory, kResources, {5, 40}},
    {{5, 40}, ShopItem, 0, {5, 50}},
    {{5, 50}, BuildOKButton, 0, {5, 70}},
    {{5, 60}, GuideCue::Building, guide::kElixirPump, {5, 70}},
    {{5, 70}, FinishButton, 0, {6, 0}, Deselect},
    // A gold storage.
    {{6, 0}, Bubble, 15, {6, 10}},
    {{6, 10}, ShopButton, 0, {6, 20}},
    {{6, 20}, ShopCategory, kResources, {6, 30}},
    {{6, 30}, ShopItem, 3, {6, 40}},
    {{6, 40}, BuildOKButton, 0, {6, 60}},
    {{6, 50}, GuideCue::Building, guide::kGoldStorage, {6, 60}},
    {{6, 60}, FinishButton, 0, {6, 70}, Deselect},
    {{6, 70}, Bubble, 16, {7, 0}},
    // Barracks.
    {{7, 0}, Bubble, 17, {7, 10}},
    {{7, 10}, ShopButton, 0, {7, 20}},
    {{7, 20}, ShopCategory, kArmy, {7, 30}},
    {{7, 30}, ShopItem, 1, {7, 40}},
    {{7, 40}, BuildOKButton, 0, {7, 60}},
    {{7, 50}, GuideCue::Building, guide::kBarracks, {7, 60}},
    {{7, 60}, FinishButton, 0, {8, 0}},
    // An army.
    {{8, 0}, Bubble, 18, {8, 10}},
    {{8, 10}, GuideCue::Building, guide::kBarracks, {8, 20}},
    {{8, 20}, TroopsButton, 0, {8, 30}},
    {{8, 30}, TrainButton, 0, {8, 40}},
    {{8, 40}, FinishTrainButton, 0, {9, 0}, Deselect},
    // A stage of the campaign.
    {{9, 0}, Bubble, 19, {9, 10}},
    {{9, 10}, AttackButton, 0, {9, 20}},
    {{9, 20}, StageAttackButton, 1, {9, 30}},
    {{9, 30}, Bubble, 20, {9, 40}},
    {{9, 40}, Wait, 0, {10, 0}},
    // A name.
    {{10, 0}, Bubble, 21, {10, 10}},
    {{10, 10}, NameForm, 0, {11, 0}},
    // A better town hall.
    {{11, 0}, Bubble, 22, {11, 10}},
    {{11, 10}, GuideCue::Building, guide::kFirstTownHall, {11, 20}},
    {{11, 20}, UpgradeButton, 0, {11, 30}},
    {{11, 30}, ConfirmUpgradeButton, 0, {11, 50}},
    {{11, 40}, GuideCue::Building, guide::kSecondTownHall, {11, 50}},
    {{11, 50}, FinishButton, 0, {11, 60}, Deselect},
    {{11, 60}, Bubble, 23, {12, 0}},
    // The achievements, and farewell.
    {{12, 0}, Bubble, 24, {12, 10}},
    {{12, 10}, AchievementButton, 0, {12, 20}},
    {{12, 20}, Wait, 0, {99, 0}},
    {{99, 0}, Bubble, 25, {GuideMgr::kFinished, 0}, ShowAllButtons},
};

}  // namespace

// The span views the static table, so it stays valid for the whole run. GuideMgr's constructor
// walks it to check that each Bubble row has its bubble.
std::span<const GuideBeat> guideScript() { return kScript; }

const GuideBeat* findGuideBeat(GuidePosition position) {
  // Step and sub-step must both match. The first match wins, so a second row with the same
  // position would never be reached.
  const GuideBeat* beat = std::ranges::find(kScript, position, &GuideBeat::at);
  // Null is an ordinary answer: the last row leads to {999, 0}, which has no row, so refresh
  // enters nothing there and next() returns at once.
  return beat == std::end(kScript) ? nullptr : beat;
}

}  // namespace kesh
