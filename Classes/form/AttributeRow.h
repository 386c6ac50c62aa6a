#pragma once

#include <string>

#include "engine/scene/Node.h"

/// One figure of a building or a troop in a layout: an icon, a bar for now, a bar for the next level, and a text.
/// Each operation passes over a part that the layout lacks.
class AttributeRow {
 public:
  explicit AttributeRow(engine::Node* row) : row_(row) {}

  const AttributeRow& icon(const std::string& frame) const;
  const AttributeRow& bar(int value, int most) const;
  const AttributeRow& nextBar(int value, int most) const;
  const AttributeRow& text(const std::string& text) const;

 private:
  engine::Node* row_;
};
