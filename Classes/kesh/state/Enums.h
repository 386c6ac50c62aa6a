#pragma once

#include "kesh/data/Ids.h"

namespace kesh {

/// The screen that the game is in.
enum GameMode : int {
  GAMEMODE_WAIT = 0,        ///< Between two bases, waiting for the server.
  GAMEMODE_NORMAL = 1,      ///< The own base.
  GAMEMODE_REALATTACK = 2,  ///< A live attack, on a player or on a campaign stage.
  GAMEMODE_REPLAY = 3,
  GAMEMODE_VISIT = 4,
};

enum BuildingState : int {
  BUILDSTATE_NEW = -1,       ///< Taken from the shop, not paid for yet.
  BUILDSTATE_BUILDING = 0,   ///< Under its first construction.
  BUILDSTATE_UPGRADING = 1,  ///< Being upgraded or, for an obstacle, removed.
  BUILDSTATE_NORMAL = 2,
};

/// The outcome of a player's action. Each shortage doubles as the kind of the message box that reports it.
enum ActionResult : int {
  RESULT_OK = 1,
  RESULT_FAIL = -1,
  RESULT_BUSY = -5,
  RESULT_NOWORKER = -10,
  RESULT_NOGEM = -11,
  RESULT_NOGOLD = -12,
  RESULT_NOOIL = -13,
};

/// The result that reports a shortage of this currency.
constexpr ActionResult shortageOf(int moneyType) { return static_cast<ActionResult>(RESULT_NOGEM - moneyType); }

enum ShopPage : int {
  SHOP_TREASURE = 1,  ///< Gem packs and resource fills.
  SHOP_ARMY = 2,
  SHOP_RESOURCES = 3,
  SHOP_DEFENCES = 4,
  SHOP_DECORATIONS = 5,
  SHOP_SHIELDS = 6,
  SHOP_FREE_GEMS = 7,
};

}  // namespace kesh
