/*
 * Counts a player's money and troops twice, from the game's own state and from the practice
 * server's facts, and puts the differences into words. Both counts fill the same `Holdings`, with
 * the same order of currencies and troop kinds, so they can be compared place by place.
 * `whyUnsettled` tells beforehand whether the two must agree at all. The text form carries a count
 * over to another process.
 */
#include "driver/MoneyAudit.h"

#include <charconv>
#include <sstream>

#include "GameWorld.h"
#include "driver/Locator.h"
#include "engine/scene/Label.h"
#include "form/MessageUI.h"
#include "kesh/shell/GuideMgr.h"
#include "kesh/state/LogicInfo.h"
#include "server/PracticeServer.h"

namespace driver {
namespace {

// The order is that of `Holdings::money`. The names are also the keys under which the server is
// asked, so a change of wording here changes the question.
constexpr const char* kMoneyNames[] = {"gold", "elixir", "gems"};

/// The kind of a troop id: its level is the last two digits.
int kindOf(int soldierId) { return soldierId / 100; }

std::int64_t serverFact(Stage& stage, const std::string& name) {
  const server::PracticeServer* server = stage.host().practiceServer();
  const std::int32_t uid = kesh::LogicInfo::getSingleton()->myInfo.uid;
  const std::optional<std::int64_t> fact = server ? server->fact(uid, name) : std::nullopt;
  // No practice server and an unknown fact both end here, while a fact of zero is an answer like
  // any other.
  if (!fact) throw desktop::Failure("the practice server does not know this player's " + name);
  return *fact;
}

const engine::TextNode* labelNamed(const engine::Node& node, std::string_view name) {
  // Name and type must both fit: a node of that name that is no label is passed over, and its
  // children are still searched.
  if (const auto* label = dynamic_cast<const engine::TextNode*>(&node); label && node.getName() == name) return label;
  for (const engine::Node* child : node.getChildren()) {
    if (const engine::TextNode* found = labelNamed(*child, name)) return found;
  }
  return nullptr;
}

/// The gems that the open boxes offer, which their OK adds.
std::int64_t offeredGems() {
  std::int64_t gems = 0;
  // Only boxes that are shown count, as `findNodes` leaves out hidden ones here.
  for (const engine::Node* node : findNodes("MessageUI")) {
    const auto* box = dynamic_cast<const MessageUI*>(node);
    const engine::TextNode* amount = box && box->kind() == MESSAGE_GET_GEM ? labelNamed(*box, "Gem") : nullptr;
    if (!amount) continue;
    std::int64_t offered = 0;
    // Reads the digits at the start of the label. If there are none, or the number does not fit,
    // `offered` stays 0 and the box adds nothing.
    std::from_chars(amount->getString().data(), amount->getString().data() + amount->getString().size(), offered);
    gems += offered;
  }
  return gems;
}

}  // namespace

std::string whyUnsettled(Ending ending) {
  const kesh::LogicInfo& game = *kesh::LogicInfo::getSingleton();
  // The checks run in order and the first that applies is the answer, so the later ones can rely
  // on a login and a world.
  if (!game.firstLoginDone || !GameWorld::current()) return "the game was not at its base";
  if (!kesh::GuideMgr::getSingleton()->isGuideEnd()) return "the tutorial was running";
  if (!game.isNormalMode()) return "the game was away from its base";
  // Hidden nodes are searched too, here and for the barracks, so a form counts while it exists,
  // shown or not.
  if (!findNodes("SpinUI", true).empty()) return "the wheel was open";
  if (ending == Ending::Killed && !findNodes("BarrackUI", true).empty()) return "the barracks form was open";
  return {};
}

std::string whereTheGameIs() {
  std::string where = "mode " + std::to_string(kesh::LogicInfo::getSingleton()->gameMode) + ", shown:";
  if (const GameWorld* world = GameWorld::current()) {
    // Only the direct children of the world are named, not what lies inside them.
    for (const engine::Node* form : world->getChildren()) {
      if (form->isVisible()) where += ' ' + classOf(*form);
    }
  }
  return where;
}

Holdings Holdings::ofGame() {
  const kesh::LogicInfo& game = *kesh::LogicInfo::getSingleton();
  Holdings holdings;
  // The game's `oil` is what the server and the reports call elixir.
  holdings.money = {game.myInfo.gold, game.myInfo.oil, game.myInfo.gem + offeredGems()};
  const auto count = [&holdings](int soldierId, std::int64_t troops) {
    const int kind = kindOf(soldierId);
    // Troops outside the ten kinds are left out, which also keeps the index within the array.
    // Soldier 10305 is of kind 103 and counts at index 2.
    if (kind >= kFirstKind && kind <= kLastKind) holdings.troops[kind - kFirstKind] += troops;
  };
  for (const auto& [id, camp] : game.myTroophousings) {
    for (const auto& entry : camp.soldiers) count(entry.soldierId, entry.nums);
  }
  for (const auto& [id, queue] : game.myBarracks) {
    for (const auto& entry : queue.soldiers) count(entry.soldierId, int{entry.nums});
  }
  return holdings;
}

Holdings Holdings::ofServer(Stage& stage) {
  Holdings holdings;
  for (std::size_t currency = 0; currency < holdings.money.size(); ++currency) {
    holdings.money[currency] = serverFact(stage, kMoneyNames[currency]);
  }
  for (int kind = kFirstKind; kind <= kLastKind; ++kind) {
    const std::string id = std::to_string(kind);
    // Camps and queues are added up as in `ofGame`, so a troop that finishes training leaves the
    // sum as it was. For kind 101 the facts are `troops:101` and `queued:101`.
    holdings.troops[kind - kFirstKind] = serverFact(stage, "troops:" + id) + serverFact(stage, "queued:" + id);
  }
  return holdings;
}

std::string Holdings::toText() const {
  std::ostringstream out;
  // The numbers carry no names, so `fromText` must read them in this same order, money before
  // troops.
  for (const std::int64_t amount : money) out << amount << ' ';
  for (const std::int64_t count : troops) out << count << ' ';
  return out.str();
}

std::optional<Holdings> Holdings::fromText(const std::string& text) {
  std::istringstream in(text);
  Holdings holdings;
  for (std::int64_t& amount : holdings.money) in >> amount;
  for (std::int64_t& count : holdings.troops) in >> count;
  // A failed read makes all later ones fail, so one check at the end covers every number. Too few
  // numbers or a word among them give no count; anything after the last number is ignored.
  if (!in) return std::nullopt;
  return holdings;
}

std::string differences(const Holdings& expected, const std::string& expectedBy, const Holdings& found,
                        const std::string& foundBy) {
  std::string said;
  const auto tell = [&](std::int64_t wanted, std::int64_t there, const std::string& what) {
    if (wanted == there) return;
    // The sentence supplies "holds" for the finder only, so `expectedBy` must bring its own verb,
    // as in "the game had". Each piece starts with a space and ends with a semicolon, so that
    // several can follow one another.
    said += " " + foundBy + " holds " + std::to_string(there) + " " + what + " where " + expectedBy + " " +
            std::to_string(wanted) + ";";
  };
  for (std::size_t currency = 0; currency < expected.money.size(); ++currency) {
    tell(expected.money[currency], found.money[currency], kMoneyNames[currency]);
  }
  for (int kind = Holdings::kFirstKind; kind <= Holdings::kLastKind; ++kind) {
    const std::size_t index = kind - Holdings::kFirstKind;
    tell(expected.troops[index], found.troops[index], "troops of kind " + std::to_string(kind));
  }
  return said;
}

}  // namespace driver
