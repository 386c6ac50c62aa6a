#pragma once

#include <map>
#include <string>
#include <vector>

#include "builder/layouts/LayoutSource.h"

namespace content {

/// A node of a layout, with its styles, components, repeats and variables worked out.
struct Element {
  struct Value {
    std::string text;
    Location where;
  };

  Location where;
  std::string kind;
  std::map<std::string, Value> attributes;
  std::vector<Element> children;
};

/// Knows styles and components, and turns lines that use them into plain elements.
class LayoutExpander {
 public:
  /// Takes the styles and components among the lines of a file. One with a known name replaces the earlier.
  void learn(const std::vector<Line>& lines);

  /// The elements that a line stands for: none for an `if` that fails, several for a `repeat`.
  std::vector<Element> expand(const Line& line) const { return expand(line, Scope{}); }

 private:
  struct Scope {
    Variables variables;
    /// What the user of a component indented under it, until the component's `children` line takes it.
    std::vector<Element>* handedChildren = nullptr;
    int depth = 0;
  };
  using Attributes = std::map<std::string, Element::Value>;

  std::vector<Element> expand(const Line& line, const Scope& scope) const;
  std::vector<Element> expandChildren(const Line& line, const Scope& scope) const;
  std::vector<Element> repeat(const Line& line, const Scope& scope) const;
  Element instantiate(const Line& component, Element use, int depth) const;
  Attributes attributesOf(const Line& line, const Scope& scope) const;

  std::map<std::string, Line> styles_;
  std::map<std::string, Line> components_;
};

}  // namespace content
