/*
 * Expands parsed lines into plain elements by walking down each line and its children. The styles
 * and components must have been learnt before a line that uses them is expanded. A scope travels
 * down the recursion with the variables, the children handed to a component and the depth of
 * nesting. Every attribute value carries the place it came from, so that a later check can point
 * at the right line.
 */
#include "builder/layouts/LayoutExpander.h"

#include <cstdio>
#include <utility>

namespace content {
namespace {

// The first component is at depth 1, so 16 may be nested and the 17th throws. This ends the
// recursion of a component that uses itself.
constexpr int kDeepestComponent = 16;

void append(std::vector<Element>& elements, std::vector<Element> more) {
  for (Element& element : more) elements.push_back(std::move(element));
}

/// A wrong value inside a component is nearly always one that its user handed in, so the user's line takes the blame.
void blame(Element& element, const std::string& componentFile, const Location& user) {
  // Values from a style in some third file keep their place. When component and user share a file,
  // nothing changes.
  for (auto& [name, value] : element.attributes) {
    if (value.where.file == componentFile && componentFile != user.file) value.where = user;
  }
  for (Element& child : element.children) blame(child, componentFile, user);
}

/// `at` and `box` each stand for two attributes.
void setAttribute(std::map<std::string, Element::Value>& attributes, const std::string& name, Element::Value value) {
  if (name != "at" && name != "box") {
    attributes[name] = std::move(value);
    return;
  }
  // After "at=10,20" has become x and y, a later "x=5" replaces just one half and leaves y at 20.
  const std::vector<std::string> pair = split(value.text, ',');
  if (pair.size() != 2) throw SourceError(value.where, "\"" + name + "\" needs two lengths");
  attributes[name == "at" ? "x" : "w"] = {pair[0], value.where};
  attributes[name == "at" ? "y" : "h"] = {pair[1], value.where};
}

}  // namespace

void LayoutExpander::learn(const std::vector<Line>& lines) {
  for (const Line& line : lines) {
    // Layout lines pass the check but are not stored; the caller compiles them and may rely on
    // their having exactly one name.
    if (line.kind != "style" && line.kind != "component" && line.kind != "layout") {
      throw SourceError(line.where, "expected \"layout\", \"style\" or \"component\"");
    }
    if (line.words.size() != 1) throw SourceError(line.where, "a " + line.kind + " needs one name");
    if (line.kind == "style") styles_[line.words.front()] = line;
    if (line.kind == "component") components_[line.words.front()] = line;
  }
}

std::vector<Element> LayoutExpander::expand(const Line& line, const Scope& scope) const {
  if (line.kind == "repeat") return repeat(line, scope);
  // The list is emptied as it is taken, so a second "children" line adds nothing and instantiate
  // has nothing left to append.
  if (line.kind == "children" && scope.handedChildren != nullptr) return std::exchange(*scope.handedChildren, {});

  Element element{line.where, line.kind, attributesOf(line, scope), {}};
  // Extracting removes "if", so it never reaches the output. The test comes before the children
  // are expanded, so a failed branch can hold no mistakes that matter, and a component may end its
  // own recursion this way. With n at 1, "if={n-1}" gives "0" and fails.
  if (const auto condition = element.attributes.extract("if")) {
    if (condition.mapped().text.empty() || condition.mapped().text == "0") return {};
  }
  // The children are expanded in the user's scope, before the component is entered, so they see
  // the user's variables and not the component's parameters.
  element.children = expandChildren(line, scope);
  const auto component = components_.find(line.kind);
  if (component == components_.end()) return {element};
  return {instantiate(component->second, std::move(element), scope.depth + 1)};
}

std::vector<Element> LayoutExpander::expandChildren(const Line& line, const Scope& scope) const {
  std::vector<Element> children;
  for (const Line& child : line.children) append(children, expand(child, scope));
  return children;
}

std::vector<Element> LayoutExpander::repeat(const Line& line, const Scope& scope) const {
  int first = 0;
  int last = 0;
  // The bounds may use variables: with count at 3, "i=0..{count-1}" becomes "0..2" and runs three
  // times. A last below the first gives no elements.
  if (line.attributes.size() != 1 ||
      std::sscanf(substitute(line.attributes[0].second, scope.variables, line.where).c_str(), "%d..%d", &first,
                  &last) != 2) {
    throw SourceError(line.where, "expected \"repeat name=first..last\"");
  }
  std::vector<Element> elements;
  // The copy keeps the loop variable from leaking out, though it still points to the same handed
  // children, which the first round takes.
  Scope inner = scope;
  for (int i = first; i <= last; ++i) {
    inner.variables[line.attributes[0].first] = std::to_string(i);
    append(elements, expandChildren(line, inner));
  }
  return elements;
}

Element LayoutExpander::instantiate(const Line& component, Element use, int depth) const {
  if (depth > kDeepestComponent) throw SourceError(use.where, "\"" + use.kind + "\" contains itself");
  // Variables start empty, so a component sees its own parameters and nothing of its user's.
  Scope scope{{}, &use.children, depth};
  for (const auto& [parameter, fallback] : component.attributes) {
    // Attributes that match a parameter are used up here; the rest stay in `use` and override the
    // root's attributes below.
    const auto given = use.attributes.extract(parameter);
    scope.variables[parameter] = given ? given.mapped().text : fallback;
  }
  std::vector<Element> roots = expandChildren(component, scope);
  if (roots.size() != 1) throw SourceError(component.where, "a component needs exactly one node");

  Element& root = roots.front();
  root.where = use.where;
  blame(root, component.where.file, use.where);
  for (auto& [name, value] : use.attributes) root.attributes[name] = std::move(value);
  // Children that no "children" line took go to the end of the root.
  append(root.children, std::move(use.children));
  // `root` is a reference into the vector, so without the move the whole tree would be copied.
  return std::move(root);
}

LayoutExpander::Attributes LayoutExpander::attributesOf(const Line& line, const Scope& scope) const {
  Attributes attributes;
  const auto take = [&](const Line& from) {
    for (const auto& [name, text] : from.attributes) {
      setAttribute(attributes, name, {substitute(text, scope.variables, from.where), from.where});
    }
  };
  // Later styles override earlier ones and the line itself comes last: in "label.big.red size=20"
  // the 20 wins. Variables in a style take their values from the line that uses it.
  for (const std::string& name : line.styles) {
    const auto style = styles_.find(substitute(name, scope.variables, line.where));
    if (style == styles_.end()) throw SourceError(line.where, "unknown style \"" + name + "\"");
    take(style->second);
  }
  take(line);
  if (line.words.size() > 1) throw SourceError(line.where, "expected name=value, not \"" + line.words[1] + "\"");
  if (!line.words.empty()) attributes["member"] = {substitute(line.words[0], scope.variables, line.where), line.where};
  return attributes;
}

}  // namespace content
