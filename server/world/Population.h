#pragma once

#include <cstdint>

#include "server/PracticeServer.h"
#include "server/state/Store.h"
#include "server/world/Tables.h"

namespace server {

/// Puts the computer-owned players and their clans into an empty store.
void populate(Store& store, const Tables& tables);

/// A person who has just registered.
Player newPlayer(Store& store, const Tables& tables, Preset preset, Seconds now);

/// Gives a computer-owned player its base, army and money, which are the same every time.
void furnish(Player& computer, const Tables& tables, Seconds now);

/// The owner of a campaign stage's base, without the stage's loot.
Player stageKeeper(const Tables& tables, int64_t stage);

}  // namespace server
