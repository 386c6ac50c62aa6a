/*
 * Turns the words of a script into texts and compares them. A word stands for a literal, a
 * variable, an answer from the game, the practice server or the stage, or else the text of a node;
 * sums and comparisons build on that. Values travel as text and become numbers only for + and -
 * and for the ordering relations. Facts are read from the running game at each call, so the same
 * words can give another value a frame later. A malformed sum or an unset variable throws
 * `Failure`.
 */
#include "driver/Values.h"

#include <algorithm>
#include <regex>

#include "driver/Locator.h"
#include "driver/Script.h"
#include "engine/Engine.h"
#include "helpers/TextHelpers.h"
#include "kesh/state/LogicInfo.h"
#include "kesh/world/PlayerScene.h"
#include "kesh/world/WorldSceneNode.h"
#include "kesh/world/buildings/Building.h"

namespace driver {
namespace {

using desktop::Failure;
using kesh::LogicInfo;

// Drops commas and spaces first, so a caption such as "1,250" counts as 1250. At most 18 digits
// are let through: they fit 64 bits, so `stoll` cannot overflow, nor can the sum or difference of
// two such numbers.
std::int64_t toInteger(std::string text) {
  std::erase_if(text, [](char character) { return character == ',' || character == ' '; });
  if (!std::regex_match(text, std::regex("[-+]?[0-9]{1,18}"))) throw Failure('"' + text + "\" is not a whole number");
  return std::stoll(text);
}

template <class T>
T& nodeAs(const std::string& path, const char* kind) {
  // The cast is on the pointer, so a node of another type gives null and a message with its path,
  // not `std::bad_cast`.
  auto* node = dynamic_cast<T*>(&findNode(path));
  if (!node) throw Failure(path + " is no " + kind);
  return *node;
}

/// The same for two bases with the same buildings on the same cells, in whatever order.
std::int64_t layoutDigest() {
  // An unsigned sum does not depend on the order of its terms, and wraps harmlessly. `std::hash`
  // promises equal results only within one run of the program, so a digest means nothing outside
  // it.
  std::uint32_t digest = 0;
  for (const auto& building : kesh::PlayerScene::getSingleton()->buildings) {
    const std::string plot = formatString("%d %d %d", building->buildingId, building->logicX, building->logicY);
    digest += static_cast<std::uint32_t>(std::hash<std::string>()(plot));
  }
  return digest;
}

int idOf(const kesh::Building* building) { return building ? building->buildingId : 0; }

// Gives 0 when there is no world, when the point maps to no cell, or when the cell has no
// building. `cell` is read only after `screenToCell` has succeeded.
int buildingAt(const std::string& place) {
  const kesh::PlayerScene* scene = kesh::PlayerScene::getSingleton();
  const engine::Point point = locate(place);
  kesh::Cell cell;
  return scene->worldNode && scene->screenToCell(cell, point) ? idOf(scene->buildingUnder(cell)) : 0;
}

std::int64_t gameFact(const std::string& name) {
  using Fact = std::int64_t (*)(const LogicInfo&);
  // Built once, but each entry reads the game only when it is called. The return types are spelled
  // out because a lambda converts to `Fact` only when it returns exactly `std::int64_t`.
  static const std::map<std::string, Fact> kFacts = {
      {"gold", [](const LogicInfo& game) -> std::int64_t { return game.myInfo.gold; }},
      {"elixir", [](const LogicInfo& game) -> std::int64_t { return game.myInfo.oil; }},
      {"gems", [](const LogicInfo& game) -> std::int64_t { return game.myInfo.gem; }},
      {"trophies", [](const LogicInfo& game) -> std::int64_t { return game.myInfo.cup; }},
      {"uid", [](const LogicInfo& game) -> std::int64_t { return game.myInfo.uid; }},
      {"mode", [](const LogicInfo& game) -> std::int64_t { return game.gameMode; }},
      {"ended", [](const LogicInfo&) -> std::int64_t { return engine::director().hasEnded(); }},
      {"fault", [](const LogicInfo&) -> std::int64_t { return !engine::director().fault().empty(); }},
      {"layout", [](const LogicInfo&) { return layoutDigest(); }},
      {"selected",
       [](const LogicInfo&) -> std::int64_t { return idOf(kesh::PlayerScene::getSingleton()->curBuilding); }},
      {"zoom",
       [](const LogicInfo&) -> std::int64_t {
         // In whole percent, because sums and ordering take whole numbers only: a scale of 0.6
         // gives 60.
         return std::lround(kesh::PlayerScene::getSingleton()->worldNode->getScale() * 100);
       }},
  };
  const auto fact = kFacts.find(name);
  if (fact == kFacts.end()) throw Failure("the game has no fact called " + name);
  return fact->second(*LogicInfo::getSingleton());
}

/// A number, or else a text, from the practice server's state of this player.
std::string serverFact(const std::string& name, Stage& stage) {
  const server::PracticeServer* server = stage.host().practiceServer();
  const int32_t uid = LogicInfo::getSingleton()->myInfo.uid;
  // A number wins over a note of the same name. With no practice server both lookups come out
  // empty, and the failure below is thrown.
  if (const auto fact = server ? server->fact(uid, name) : std::nullopt) return std::to_string(*fact);
  if (auto note = server ? server->note(uid, name) : std::nullopt) return std::move(*note);
  throw Failure("the practice server does not know this player's " + name);
}

/// `source:argument`; nothing when the source is none of these.
std::optional<std::string> ask(const std::string& source, const std::string& argument, Stage& stage) {
  using std::to_string;
  if (source == "game") return to_string(gameFact(argument));
  if (source == "server") return serverFact(argument, stage);
  if (source == "at") return to_string(buildingAt(argument));
  if (source == "count") return to_string(findNodes(argument).size());
  if (source == "x") return to_string(std::lround(locate(argument).x));
  if (source == "y") return to_string(std::lround(locate(argument).y));
  if (source == "enabled") return to_string(nodeAs<engine::ControlButton>(argument, "button").isEnabled());
  if (source == "setting") return engine::preferences().getString(argument);
  if (source == "played") return to_string(std::ranges::count(stage.audio().effects, argument));
  // An empty text is an answer too, here that no music plays; only `nullopt` makes the caller look
  // for a node instead.
  if (source == "audio" && argument == "music") return engine::audio().isMusicPlaying() ? stage.audio().music : "";
  if (source == "frame") {
    const engine::SpriteFrame* frame = nodeAs<engine::Sprite>(argument, "sprite").getFrame();
    return frame ? frame->getName() : "";
  }
  if (source == "logged") {
    // The text may be quoted, as it must be to hold a space. A line counts once however often it
    // has the text, and only lines that the stage still keeps are counted.
    const auto mentions = [&](const std::string& line) { return line.find(unquote(argument)) != std::string::npos; };
    return to_string(std::ranges::count_if(stage.log(), mentions));
  }
  return std::nullopt;
}

// The order of the tests decides what a word means: quoted text, number, variable,
// `source:argument`, node. A variable's value is returned as it stands and not evaluated again.
std::string valueOf(const std::string& word, Stage& stage, const Variables& variables) {
  // A quoted word with a dot outside its quotes is a path that starts with a quoted name, and
  // falls through to the node lookup; "a.b" is plain text.
  if (word.starts_with('"') && splitOutsideQuotes(word, '.').size() == 1) return unquote(word);
  // Only the first character is looked at, so 50%,50% also passes as text; whether it is a number
  // matters first in `toInteger`.
  if (word.starts_with('-') || std::isdigit(static_cast<unsigned char>(word.front()))) return word;
  if (word.starts_with('$')) {
    const auto variable = variables.find(word.substr(1));
    if (variable == variables.end()) throw Failure(word + " was never set");
    return variable->second;
  }
  // Splits at the first colon, so the argument may have colons of its own. When the source is
  // unknown, the whole word is taken for a node.
  const std::size_t colon = word.find(':');
  const auto answer =
      colon != std::string::npos ? ask(word.substr(0, colon), word.substr(colon + 1), stage) : std::nullopt;
  return answer ? *answer : textOf(findNode(word));
}

// Equality is between texts, so "1,250" == "1250" is false, while "1,250" <= "1250" compares
// numbers and holds.
bool holds(const std::string& left, const std::string& relation, const std::string& right) {
  if (relation == "==") return left == right;
  if (relation == "!=") return left != right;
  // The right side is a regular expression that may match anywhere in the left one.
  if (relation == "~") return std::regex_search(left, std::regex(right));
  const std::int64_t difference = toInteger(left) - toInteger(right);
  // Expects one of the relations listed in `compare`. For 3 <= 5 the difference is -2 and the
  // leading '<' decides; for 5 <= 5 it is 0 and the trailing '=' does.
  return difference == 0 ? relation.ends_with('=') : relation.starts_with(difference < 0 ? '<' : '>');
}

}  // namespace

std::string evaluate(std::span<const std::string> words, Stage& stage, const Variables& variables) {
  // Values and signs alternate, so a valid count is odd. This also refuses an empty span before
  // `words[0]` is read.
  if (words.size() % 2 == 0) throw Failure("expected a value, or values with + and - between them");
  std::string value = valueOf(words[0], stage, variables);
  // Works from left to right: with "1,000" in `$gold`, `$gold - 250 + 10` gives 750, then 760. A
  // single value never enters the loop and keeps its commas.
  for (std::size_t i = 1; i < words.size(); i += 2) {
    if (words[i] != "+" && words[i] != "-") throw Failure("expected + or -, not " + words[i]);
    const std::int64_t term = toInteger(valueOf(words[i + 1], stage, variables));
    value = std::to_string(toInteger(value) + (words[i] == "+" ? term : -term));
  }
  return value;
}

Verdict compare(std::span<const std::string> words, Stage& stage, const Variables& variables) {
  constexpr std::string_view kRelations[] = {"==", "!=", "<", "<=", ">", ">=", "~"};
  // Quotes are still on the words here, so a quoted "<" is a value and not a relation. A second
  // relation lands in the right side, where `evaluate` refuses it.
  const auto relation = std::ranges::find_first_of(words, kRelations);
  const bool implied = relation == words.end();
  // With no relation the left side is the first word alone: `game:gold $before + 100` compares the
  // gold with the sum. A sum on the left therefore needs a written relation.
  const std::string left = evaluate({words.begin(), implied ? words.begin() + 1 : relation}, stage, variables);
  const std::string right = evaluate({implied ? words.begin() + 1 : relation + 1, words.end()}, stage, variables);
  return {holds(left, implied ? "==" : *relation, right), '"' + left + "\" against \"" + right + '"'};
}

}  // namespace driver
