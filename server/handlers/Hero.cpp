// The hero's health, skills and glyph.

#include <algorithm>

#include "server/handlers/Call.h"

namespace server {
namespace {

// Answers the requests about a player's hero: creating it, its hit points, equipped skills,
// training and glyph. The changing handlers other than select get the hero from ownHero, which
// refuses when there is none and calls healHero first, so they work on current hit points and
// write straight into the player's record. Ids combine a kind and a level through idOf, and an id
// of 0 means no hero or an empty skill slot. tellHero builds the description for the player's own
// hero and for another player's alike.
constexpr int64_t kLeapToNextLevel = 2;

// Returns a reference into call.player, so what a handler assigns to it changes the player
// directly.
Hero& ownHero(Call& call) {
  require(call.player.hero.id != 0, Refusal::OutOfStep, "You have no hero.");
  call.village.healHero();
  return call.player.hero;
}

/// The game names its hero when the altar is finished, just before it reports that.
void select(Call& call) {
  // Counts altars instead of asking for completed ones, because the altar's completion is reported
  // just after this request.
  require(call.village.count(kHeroAltar) > 0, Refusal::OutOfStep, "A hero needs an altar.");
  call.village.createHero();
}

void setHitPoints(Call& call) {
  Hero& hero = ownHero(call);
  // The game's figure is capped at the full hit points of the hero's level: 700 sent for a hero
  // with 500 becomes 500.
  hero.hitPoints = std::min(call.request.amount("hp"), call.tables.troops(hero.id).hitPoints);
}

void healForGems(Call& call) {
  Hero& hero = ownHero(call);
  const TroopRow& row = call.tables.troops(hero.id);
  const Seconds left = call.request.amount("offtime");
  // With 1000 hit points in full, 900 now and 6 seconds for each, 600 seconds are needed.
  const Seconds needed = (row.hitPoints - hero.hitPoints) * row.secondsPerHitPoint;
  // A repeat is recognised by nothing being left to heal, which is what the first run leaves
  // behind.
  require(!call.repeats || needed > 0, Refusal::Repeated, "The hero has been healed.");
  // The game's remaining time sets the price, so it may fall short of the server's by no more than
  // the time for one hit point, which may be partly healed, and the clock tolerance.
  require(needed <= left + row.secondsPerHitPoint + kClockTolerance, Refusal::OutOfStep, "The hero needs longer.");
  // Rounds up to whole gems: 1 second costs one gem, kSecondsPerGem seconds still one, a second
  // more two, and 0 seconds nothing.
  call.village.pay(kGems, (left + kSecondsPerGem - 1) / kSecondsPerGem);
  hero.hitPoints = row.hitPoints;
}

void equip(Call& call) {
  Hero& hero = ownHero(call);
  const int64_t skill = call.request.amount("skillid");
  // Skill 0 empties the station and needs no check.
  if (skill != 0) {
    // The game sends the skill's id at level 0; the row after it, for level 1, holds the hero
    // level that it asks for. The table is read last, once the id has passed the other two tests.
    require(levelOf(skill) == 0 && kindOf(skill) < kFirstSkill + kSkillKinds &&
                call.tables.skills(skill + 1).heroLevel <= levelOf(hero.id),
            Refusal::OutOfStep, "The hero cannot use that skill.");
  }
  hero.equipped[call.request.number("station", 0, std::ssize(hero.equipped) - 1)] = skill;
}

void chooseGlyph(Call& call) {
  Hero& hero = ownHero(call);
  const int64_t glyph = call.request.number("skillid");
  // Skills and glyphs share one table, so being in it is not enough and the kind is tested as
  // well.
  require(kindOf(glyph) >= kFirstGlyph && call.tables.skills.contains(glyph), Refusal::OutOfStep, "That is no glyph.");
  require(glyph != hero.glyph, Refusal::Repeated, "The hero has that glyph.");
  hero.glyph = glyph;
  // Reached only for a glyph that differs from the present one, so a repeated request does not
  // count twice.
  ++hero.glyphChanges;
}

void trainSkill(Call& call) {
  Hero& hero = ownHero(call);
  const int64_t index = call.request.number("skillindex", 0, kSkillKinds - 1);
  Skill& skill = hero.skills[index];
  const SkillRow& row = call.tables.skills(idOf(kFirstSkill + index, skill.level));
  // Besides ending training at the top level, this keeps the division by stepExperience below from
  // dividing by 0.
  require(skill.level < row.maxLevel && row.stepExperience > 0, Refusal::OutOfStep, "That skill is mastered.");

  const bool leaps = call.request.number("type") == kLeapToNextLevel;
  // A leap buys exactly what the level still lacks, or 0 if the experience carried over covers it
  // already; the level then rises without cost.
  const int64_t gain = leaps ? std::max<int64_t>(row.experienceNeeded - skill.experience, 0) : row.stepExperience;
  // Multiplied before dividing, to price part steps. At 2 gems for a step of 10, a gain of 30
  // costs 6 and a gain of 34 also 6, rounded down.
  call.village.pay(kGems, row.stepGems * gain / row.stepExperience);
  skill.experience += gain;
  if (skill.experience >= row.experienceNeeded) {
    // What goes beyond the level is kept: 95 plus a step of 10, with 100 needed, leaves 5 on the
    // next level. A request raises the skill by one level at most.
    skill.experience -= row.experienceNeeded;
    ++skill.level;
  }
  ++hero.trainings;
}

// Each glyph is drawn independently, so one may turn up twice. The draw goes into the reply alone
// and changes nothing on the hero.
void draw(Call& call, const char* name, const char* stem, int count) {
  Json::Value& reply = call.reply.add(name);
  for (int i = 0; i < count; ++i)
    reply[indexed(stem, i)] = idOf(kFirstGlyph + call.chance.between(0, kGlyphKinds - 1), 1);
}

void drawThreeGlyphs(Call& call) { draw(call, "randskill3", "card", 3); }
void drawTenGlyphs(Call& call) { draw(call, "randskill3X10", "turn", 10); }

void tellHero(Call& call, const char* name, Player& owner) {
  Village village(owner, call.tables, call.now);
  // Runs before the fields are read, and also for owners without a hero, so healHero has to cope
  // with that.
  village.healHero();
  const Hero& hero = owner.hero;
  // No table row is looked up for hero id 0; a default row supplies the maximum values instead.
  const TroopRow row = hero.id == 0 ? TroopRow() : call.tables.troops(hero.id);
  const std::vector<Building*> altars = village.completed(kHeroAltar);
  // Without a completed altar the hero is placed at a default cell.
  const Cell home = altars.empty() ? Cell() : altars.front()->cell;
  Json::Value& reply = call.reply.add(name, {{"uid", owner.uid},
                                             {"heroid", hero.id},
                                             {"hp", hero.hitPoints},
                                             {"maxhp", row.hitPoints},
                                             {"curhptime", hero.hitPointsAt},
                                             {"curexp", hero.experience},
                                             {"maxexp", row.experienceNeeded},
                                             {"skill0", hero.equipped[0]},
                                             {"skill1", hero.equipped[1]},
                                             {"skill2", hero.equipped[2]},
                                             {"skill3", hero.glyph},
                                             {"inbuilding_x", home.x},
                                             {"inbuilding_y", home.y},
                                             {"lbnums", hero.trainings},
                                             {"cgnums", hero.glyphChanges}});
  for (int i = 0; i < kSkillKinds; ++i) {
    reply[indexed("bskill", i)] = hero.skills[i].level;
    reply[indexed("bskillexp", i)] = hero.skills[i].experience;
  }
}

constexpr Route kRoutes[] = {
    {"heroctrl2.php", 1, Route::Action, select},          {"heroctrl2.php", 2, Route::Action, setHitPoints},
    {"heroctrl2.php", 3, Route::Query, tellOwnHero},      {"heroctrl2.php", 4, Route::Action, healForGems},
    {"heroctrl2.php", 6, Route::Query, drawThreeGlyphs},  {"heroctrl2.php", 9, Route::Action, equip},
    {"heroctrl2.php", 10, Route::Query, drawThreeGlyphs}, {"heroctrl2.php", 11, Route::Query, drawTenGlyphs},
    {"heroctrl2.php", 13, Route::Action, chooseGlyph},    {"heroctrl2.php", 15, Route::Action, trainSkill},
    {"heroctrl2.php", 16, Route::Action, acknowledge},  // The hero lives wherever the altar has been moved to.
};

}  // namespace

void tellOwnHero(Call& call) { tellHero(call, "heroinfo2", call.player); }
// The owner is not const because healHero updates it. Nothing is saved here; that is up to the
// caller.
void tellOtherHero(Call& call, Player& owner) { tellHero(call, "otherheroinfo", owner); }

std::span<const Route> heroRoutes() { return kRoutes; }

}  // namespace server
