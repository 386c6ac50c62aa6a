#pragma once

#include <gmock/gmock.h>

#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "kesh/battle/Person.h"
#include "kesh/world/PlayerScene.h"
#include "kesh/world/buildings/Building.h"
#include "support/GameTest.h"
#include "support/Tables.h"

namespace kesh {

using support::Plots;
using support::starterBase;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

inline void PrintTo(Cell cell, std::ostream* out) { *out << '(' << cell.x << ", " << cell.y << ')'; }

/// The base scene in a running window, with blank pictures for its markers and icons.
class WorldTest : public support::GameTest {
 protected:
  static constexpr int kFrameMs = 16;

  WorldTest();

  /// Logs in and shows that base.
  void open(const Plots& plots = starterBase());
  /// Replaces the base on show by somebody else's.
  void showOther(GameMode mode, const Plots& plots);
  Person& addAttacker(int troopId, Cell cell);

  template <class Kind = Building>
  Kind& at(Cell cell) {
    Building* found = base.getBuilding(cell.x, cell.y);
    if (!found) throw std::out_of_range("no building on " + ::testing::PrintToString(cell));
    return dynamic_cast<Kind&>(*found);
  }

  /// The middle of a cell on the screen.
  engine::Point onScreen(Cell cell) const;

  // One finger, as the game layer reports it.
  void press(Cell cell) { pressAt(onScreen(cell)); }
  void pressAt(engine::Point point);
  void moveBy(engine::Point offset);
  void lift(engine::Point offset = {});
  void tapCell(Cell cell);
  void dragCells(Cell from, Cell to);

  PlayerScene& base = *PlayerScene::getSingleton();
};

/// Walls in a straight line.
Plots wallRun(Cell first, Cell step, int count);
Plots joined(Plots first, const Plots& second);

/// The name of the frame that a sprite shows; empty for one that is absent or hidden.
std::string shownImage(const engine::Sprite* sprite);

}  // namespace kesh
