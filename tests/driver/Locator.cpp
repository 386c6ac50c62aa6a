/*
 * Turns the names that a test script uses into nodes and points of the running game, and prints an
 * outline of what is shown. A path is cut at its dots, and each piece picks nodes from below those
 * that the piece before it found, beginning at the overlay and the running scene. `locate` tries
 * its special notations first and takes what is left for such a path. Cells, the hero and
 * buildings all reach the screen through `cellOnScreen`, so they need a base that is shown. What
 * cannot be found ends in a `Failure`.
 */
#include "driver/Locator.h"

#include <cxxabi.h>

#include <algorithm>
#include <map>
#include <regex>
#include <typeindex>

#include "desktop/host/Options.h"
#include "driver/Script.h"
#include "engine/Engine.h"
#include "kesh/battle/Person.h"
#include "kesh/world/PlayerScene.h"
#include "kesh/world/WorldSceneNode.h"
#include "kesh/world/buildings/Building.h"

namespace driver {
namespace {

using desktop::Failure;
using engine::Node;
using engine::Point;

const std::string* ownTextOf(const Node& node) {
  const auto* label = dynamic_cast<const engine::TextNode*>(&node);
  return label ? &label->getString() : nullptr;
}

/// The first shown label, in or below the node, whose text passes the test.
const std::string* findText(const Node& node, const std::function<bool(const std::string&)>& test) {
  // A hidden node hides all below it, so its children are not searched even if they are marked
  // visible themselves.
  if (!node.isVisible()) return nullptr;
  if (const std::string* text = ownTextOf(node); text && test(*text)) return text;
  for (const Node* child : node.getChildren()) {
    if (const std::string* text = findText(*child, test)) return text;
  }
  return nullptr;
}

/// One piece of a path: `Name`, `#tag` or `"text"`, then perhaps `:"contained text"`, then perhaps `[index]`.
class Step {
 public:
  explicit Step(std::string text) {
    // The index comes off first, so that the split at the colon sees only the name and the
    // contained text. For `Item[2]` the bracket is at 4 of 7 characters, and `substr(5, 1)` gives
    // "2".
    if (const std::size_t open = text.rfind('['); text.ends_with(']') && open != std::string::npos) {
      index_ = static_cast<int>(std::lround(toNumber(text.substr(open + 1, text.size() - open - 2))));
      text.erase(open);
    }
    const std::vector<std::string> parts = splitOutsideQuotes(text, ':');
    // The name keeps its quotes or its `#`, because `matches` tells the three kinds of step apart
    // by that first character.
    name_ = parts.at(0);
    if (parts.size() > 1) contained_ = unquote(parts[1]);
  }

  // Gathers the matches below all parents into one list before the index applies: `List.Item[1]`
  // is the second item over all lists, not the second of each.
  std::vector<Node*> applyTo(const std::vector<Node*>& parents, bool hiddenToo) const {
    std::vector<Node*> found;
    for (const Node* parent : parents) collect(*parent, hiddenToo, found);
    // Centres are put into bands 8 points high, higher bands first and left to right within one,
    // so labels slightly out of line still read as one row. Heights 101 and 106 both round to band
    // 13 and are ordered by x alone.
    std::ranges::stable_sort(found, {}, [](const Node* node) {
      const Point center = node->worldBoundingBox().center();
      return std::pair(-std::round(center.y / kRowTolerance), center.x);
    });
    if (!index_) return found;
    // A negative index counts from the end: of 3 nodes, -1 picks number 2. With -4 the sum is -1,
    // which the cast makes a huge number, so the one comparison below turns away both ends.
    const auto at = static_cast<std::size_t>(*index_ < 0 ? std::ssize(found) + *index_ : *index_);
    return at < found.size() ? std::vector{found[at]} : std::vector<Node*>();
  }

 private:
  static constexpr float kRowTolerance = 8;

  void collect(const Node& parent, bool hiddenToo, std::vector<Node*>& found) const {
    for (Node* child : parent.getChildren()) {
      if (!hiddenToo && !child->isVisible()) continue;
      // The search does not go on below a match, so of two nested nodes that both match only the
      // outer one is found. The parent itself is never tested.
      matches(*child) ? found.push_back(child) : collect(*child, hiddenToo, found);
    }
  }

  bool matches(const Node& node) const {
    // A quoted step compares the whole text of the label itself, not a part of it, nor the text of
    // a label below.
    if (name_.starts_with('"')) return ownTextOf(node) && *ownTextOf(node) == unquote(name_);
    const bool named = name_.starts_with('#') ? name_ == '#' + std::to_string(node.getTag())
                                              : name_ == node.getName() || name_ == classOf(node);
    const auto contains = [&](const std::string& text) { return text.find(*contained_) != std::string::npos; };
    // `contains` reads `contained_` without a check, so it may only run after the test that there
    // is one.
    return named && (!contained_ || findText(node, contains));
  }

  std::string name_;
  std::optional<std::string> contained_;
  std::optional<int> index_;
};

std::vector<Node*> roots() {
  std::vector<Node*> nodes{&engine::director().overlay()};
  // There may be no running scene, and then the overlay alone is searched.
  if (Node* scene = engine::director().getRunningScene()) nodes.push_back(scene);
  return nodes;
}

Point cellOnScreen(float x, float y) {
  const Node* world = kesh::PlayerScene::getSingleton()->worldNode;
  if (!world) throw Failure("no base is shown");
  // Half a cell is added in the world node's own coordinates, before the conversion, so that it
  // grows and shrinks with the zoom.
  return world->convertToWorldSpace(kesh::PlayerScene::countScenePos(x, y) +
                                    engine::Size(kesh::kCellWidth, kesh::kCellHeight).center());
}

Point buildingOnScreen(int idOrKind, int index) {
  for (const auto& building : kesh::PlayerScene::getSingleton()->buildings) {
    // The index counts down only on buildings that match, since the `||` stops early for the
    // others. With index 1 the first match lowers it to 0 and is passed over, and the second is
    // taken.
    if ((building->buildingId != idOrKind && building->kind() != idOrKind) || index-- > 0) continue;
    return centerOf(*building);
  }
  throw Failure("there is no such building: " + std::to_string(idOrKind));
}

Point heroOnScreen() {
  const kesh::Person* hero = kesh::PlayerScene::getSingleton()->hero;
  if (!hero) throw Failure("there is no hero");
  return cellOnScreen(static_cast<float>(hero->getCell().x), static_cast<float>(hero->getCell().y));
}

/// Where the tip of the tutorial's arrow is drawn at the bottom of its bounce.
Point arrowTip() {
  const Node& arrow = findNode("Arrow");
  const engine::Rect drawn = arrow.worldBoundingBox();
  if (!isOnScreen(drawn.center())) throw Failure("the arrow is drawn off the screen");
  const Node& holder = *arrow.getParent();
  // How far the arrow stands from its holder's origin, measured on the screen. Taking the
  // difference of two converted points keeps the holder's scale but drops its place.
  const Point bounce = holder.convertToWorldSpace(arrow.getPosition()) - holder.convertToWorldSpace({});
  return arrow.convertToWorldSpace({arrow.getContentSize().width / 2, 0}) - bounce;
}

void printTree(std::ostream& out, const Node& node, int depth) {
  if (!node.isVisible()) return;
  // Compiled names of classes in the namespace `engine` begin this way. Such plain nodes are left
  // out unless they are buttons, show text or have a name.
  const bool isOurs = !std::string_view(typeid(node).name()).starts_with("N6engine");
  const bool isButton = dynamic_cast<const engine::ControlButton*>(&node) != nullptr;
  const std::string* text = ownTextOf(node);
  if (isOurs || isButton || text || !node.getName().empty()) {
    const Point center = node.worldBoundingBox().center();
    // The depth grows only when a line is printed, so children of a node that is left out take its
    // place in the outline.
    out << std::string(static_cast<std::size_t>(2 * depth++), ' ')
        << (node.getName().empty() ? classOf(node) : node.getName());
    if (node.getTag() != Node::kNoTag) out << " #" << node.getTag();
    if (text) out << " \"" << *text << '"';
    out << " at " << std::lround(center.x) << ',' << std::lround(center.y) << '\n';
  }
  // The base's world node may get a line of its own, but nothing inside it is listed.
  if (&node == kesh::PlayerScene::getSingleton()->worldNode.get()) return;
  for (const Node* child : node.getChildren()) printTree(out, *child, depth);
}

}  // namespace

std::vector<Node*> findNodes(std::string_view path, bool hiddenToo) {
  std::vector<Node*> nodes = roots();
  // Once a step finds nothing, the steps after it have no parents and the result stays empty.
  for (const std::string& step : splitOutsideQuotes(path, '.')) nodes = Step(step).applyTo(nodes, hiddenToo);
  return nodes;
}

Node& findNode(std::string_view path) {
  const std::vector<Node*> nodes = findNodes(path);
  if (!nodes.empty()) return *nodes.front();
  // The second search, with hidden nodes, runs only after a failure, to tell a hidden node from a
  // missing one.
  throw Failure(std::string(path) + (findNodes(path, true).empty() ? " is not there" : " is hidden"));
}

Point locate(std::string_view place) {
  static const std::regex kShifted("(.+)@(-?[0-9.]+),(-?[0-9.]+)");
  static const std::regex kPoint("([0-9.]+)(%?),([0-9.]+)(%?)");
  static const std::regex kCell("cell:(-?[0-9.]+),(-?[0-9.]+)");
  static const std::regex kBuilding(R"(building:([0-9]+)(?:\[([0-9]+)\])?)");

  // The match results point into this string, so it must live as long as `parts` is read.
  const std::string text(place);
  std::smatch parts;
  const auto number = [&](std::size_t part) { return toNumber(parts.str(part)); };
  // The first group takes as much as it can, so the last `@` is split off and shifts add up:
  // `hero@1,2@3,4` is the hero's place moved by 4,6.
  if (std::regex_match(text, parts, kShifted)) return locate(parts.str(1)) + Point(number(2), number(3));
  if (text == "hero") return heroOnScreen();
  if (text == "arrow") return arrowTip();
  if (std::regex_match(text, parts, kCell)) return cellOnScreen(number(1), number(2));
  if (std::regex_match(text, parts, kBuilding)) {
    return buildingOnScreen(std::stoi(parts[1]), parts[2].matched ? std::stoi(parts[2]) : 0);
  }
  if (std::regex_match(text, parts, kPoint)) {
    const engine::Size window = engine::director().getWinSize();
    // Each coordinate has its own percent sign: in a window 800 wide, `50%,20` is the point
    // 400,20.
    return {number(1) * (parts.length(2) ? window.width / 100 : 1),
            number(3) * (parts.length(4) ? window.height / 100 : 1)};
  }
  return findNode(place).worldBoundingBox().center();
}

Point centerOf(const kesh::Building& building) {
  return footprintOnScreen({building.getLogicX(), building.getLogicY()}, building.getLogicWidth());
}

Point footprintOnScreen(kesh::Cell cell, int size) {
  // The given cell is the corner with the highest x and y. For size 3 at 10,10 the middle is 9,9;
  // for size 4 it is 8.5,8.5, so the half must survive the division.
  const float toMiddle = static_cast<float>(size - 1) / 2;
  return cellOnScreen(static_cast<float>(cell.x) - toMiddle, static_cast<float>(cell.y) - toMiddle);
}

bool isOnScreen(Point point) { return engine::Rect({}, engine::director().getWinSize()).contains(point); }

std::string textOf(const Node& node) {
  // The test accepts any text, so a label with an empty one is an answer too.
  const std::string* text = findText(node, [](const std::string&) { return true; });
  if (!text) throw Failure("that node shows no text");
  return *text;
}

std::string classOf(const Node& node) {
  static std::map<std::type_index, std::string> names;
  // `typeid` of the reference gives the node's real class, and each class is worked out only once.
  const auto [entry, isNew] = names.try_emplace(typeid(node));
  if (isNew) {
    // The demangler allocates its result with `malloc`, so it must be released with `free`, not
    // `delete`.
    const std::unique_ptr<char, decltype(&std::free)> full(
        abi::__cxa_demangle(typeid(node).name(), nullptr, nullptr, nullptr), std::free);
    entry->second = full.get();
    // Without a colon `rfind` gives `npos`, and adding 1 wraps to 0, so a name outside any
    // namespace stays whole.
    entry->second.erase(0, entry->second.rfind(':') + 1);
  }
  return entry->second;
}

void printScreen(std::ostream& out) {
  for (const Node* root : roots()) printTree(out, *root, 0);
}

}  // namespace driver
