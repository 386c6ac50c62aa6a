/*
 * Gathers the headers and short names that the state tests share, and turns the troops of a camp
 * or queue into plain pairs that a test can compare in one expression.
 */
#pragma once

#include <gmock/gmock.h>

#include <string>
#include <utility>
#include <vector>

#include "form/MessageKind.h"
#include "helpers/TextHelpers.h"
#include "kesh/net/HttpClient.h"
#include "kesh/world/PlayerScene.h"
#include "kesh/world/buildings/Building.h"
#include "support/GameTest.h"
#include "support/Tables.h"

namespace kesh {

using support::GameTest;
using support::starterBase;
using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;
using testing::StartsWith;

/// Troop ids with their counts.
using Troops = std::vector<std::pair<int, int>>;

/// The troops of a camp or a queue.
template <typename Holder>
Troops troopsOf(const Holder& holder) {
  Troops troops;
  // Order and repeats are kept: two entries of one soldier id stay two pairs.
  for (const auto& entry : holder.soldiers) troops.emplace_back(entry.soldierId, entry.nums);
  return troops;
}

}  // namespace kesh
