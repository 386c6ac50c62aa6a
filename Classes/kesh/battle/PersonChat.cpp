/*
 * Picks and times the speech bubbles of a person. The text comes from one of two tables, chosen by
 * attack mode and searched by kind. chatTimer serves both halves of the cycle: setChat loads it
 * with the time a bubble stays, hideChat with a random pause, and onProcChat counts it down.
 * onProcChat can hide a bubble but does not show one; that takes a call to setChat.
 */
#include <algorithm>
#include <array>
#include <span>
#include <string_view>

#include "kesh/battle/Person.h"
#include "kesh/effects/Chance.h"
#include "kesh/state/LogicInfo.h"
#include "kesh/world/PlayerScene.h"

namespace kesh {
namespace {

constexpr int kBuilderKind = 201;
constexpr float kShownSeconds = 10;

/// What one kind may say. Unused places are empty, and come last.
struct Repertoire {
  int kind;
  std::array<std::string_view, 4> lines;
};

constexpr Repertoire kBattleLines[] = {
    {TROOP_FIGHTER,
     {"Whoops! Awesome!", "Boss, help! Need Backup!", "Charge!", "Gorgeous, don’t panic! I am here to protect you."}},
    {TROOP_ARCHER, {"Focus!", "Be careful!", "Take cover!", "You are wasting my time!"}},
    {TROOP_LOOTER, {"Wait, wait!", "I like money, big money!", "I like this flavor."}},
    {TROOP_GIANT,
     {"In fact, I am an introvert.", "My heart is pounding.", "Steel is my skin. Fire at me.",
      "Look at my muscles, my own style."}},
    {TROOP_WALLBOMBER,
     {"Again, I bind to the continuous cycle.", "Can I change my career?",
      "It’s always the same. I’d like to be something different!!"}},
    {TROOP_AIRBOMBER, {"I feel so good when floating in the air.", "Target has been aimed at!"}},
    {TROOP_MAGE, {"I am so proud of myself.", "Look at my walk style!"}},
};

constexpr Repertoire kBaseLines[] = {
    {kBuilderKind, {"Working，never stop!", "Earn money to marry a beauty!"}},
    {TROOP_VILLAGER, {"A lovely day!", "Gee, there is a handsome boy.", "What should I do?"}},
    {TROOP_FIGHTER, {"I should go back to fix my makeup.", "I am a Marksmen."}},
    {TROOP_LOOTER, {"I can smell gold.", "Why hasn’t sail?"}},
    {TROOP_GIANT, {"Hi, the opposite beauty, what are you doing?"}},
    {TROOP_WALLBOMBER, {"Any cigarettes, buddy?", "Cigarette calms me.", "The work is killing me."}},
    {TROOP_AIRBOMBER, {"Hi, little Skeleton, toss me a cigarette."}},
    {TROOP_MAGE, {"Morning"}},
};

// Adds 0 to 29 to the 30 seconds a pause lasts at least, so the result is a whole number from 30
// to 59.
float randomPause() {
  constexpr int kLeastSeconds = 30;
  return static_cast<float>(kLeastSeconds + randomBelow(kLeastSeconds));
}

}  // namespace

std::string Person::setCharStr() const {
  using Table = std::span<const Repertoire>;
  const Table table = logic_.isAttackMode() ? Table(kBattleLines) : Table(kBaseLines);
  const auto own = std::ranges::find(table, kind(), &Repertoire::kind);
  // A kind without a row in the current table has nothing to say and gets an empty string.
  if (own == table.end()) return {};
  // The distance to the first empty place is the number of lines: 2 for the mage in battle. The
  // archer's row is full, so the search runs to the end and gives 4. A row needs at least one
  // line, or there would be nothing to draw from.
  const auto count = std::ranges::find(own->lines, std::string_view()) - own->lines.begin();
  return std::string(own->lines[randomBelow(static_cast<int>(count))]);
}

void Person::setChat() {
  if (isReleased()) return;
  if (chatLabel) {
    chatLabel->setVisible(true);
    chatLabel->setString(setCharStr());
  } else {
    chatLabel = engine::BitmapLabel::create({}, kFont);
    chatLabel->setAnchorPoint({0, 0});
    chatLabel->setVisible(false);
    scene_.worldNode->addChild(chatLabel, depth::kOverlay);
  }
  chatTimer = kShownSeconds;
}

void Person::hideChat() {
  if (chatLabel) chatLabel->setVisible(false);
  chatTimer = randomPause();
}

void Person::onProcChat(float seconds) {
  // A pause that runs out with no bubble visible leaves the timer negative until the next call,
  // which draws a new pause here.
  if (chatTimer < 0) chatTimer = randomPause();
  chatTimer -= seconds;
  if (chatTimer < 0 && chatLabel && chatLabel->isVisible()) hideChat();
}

}  // namespace kesh
