#pragma once

#include <cstdint>

/// What a message box is about; it decides the layout and what the buttons do. A failed action's ActionResult is a
/// kind as it stands, and so is the id of a server message, which gives a plain notice unless it is listed here.
enum MessageKind : int32_t {
  MESSAGE_NO_OIL = -13,     ///< Value: the missing elixir.
  MESSAGE_NO_GOLD = -12,    ///< Value: the missing gold.
  MESSAGE_NO_GEM = -11,     ///< OK opens the gem shop.
  MESSAGE_NO_WORKER = -10,  ///< Offers to finish the job that ends first.
  MESSAGE_ALERT_4 = -4,
  MESSAGE_ALERT_3 = -3,
  MESSAGE_DISCONNECTED = -2,  ///< OK restarts the game.
  MESSAGE_SYNC_ERROR = -1,    ///< OK restarts the game.
  MESSAGE_NOTICE = 0,
  MESSAGE_BUY_GEM_FAILED = 15,
  MESSAGE_QUIT = 100,
  MESSAGE_CANCEL_BUILD = 101,
  MESSAGE_FINISH_NOW = 102,
  MESSAGE_END_BATTLE = 109,
  MESSAGE_BUY_OK = 110,
  MESSAGE_LOSE_SHIELD = 111,  ///< Before a search (PENDING_SHIELDED_SEARCH) or a revenge (MessageUI::setObject).
  MESSAGE_NO_SOLDIER = 112,
  MESSAGE_RATE = 113,
  MESSAGE_RATE_REWARD = 114,
  MESSAGE_LEAVE_REPLAY = 115,
  MESSAGE_REFILL_HERO = 116,   ///< Value: the gem price.
  MESSAGE_CHANGE_GLYPH = 117,  ///< Value: the gem price.
  MESSAGE_ACCOUNT_NEW = 118,
  MESSAGE_ACCOUNT_CHANGE = 119,
  MESSAGE_ACCOUNT_CONFIRM = 120,
  MESSAGE_CLAN_NAME_ERROR = 121,
  MESSAGE_TIMES_OUT = 122,
  MESSAGE_UNDER_ATTACK = 123,  ///< Value: the seconds until the next attempt to log in.
  MESSAGE_LEAVE_CLAN = 124,
  MESSAGE_JOIN_CLAN = 125,  ///< Value: the clan's id.
  MESSAGE_NO_PVE_LIFE = 127,
  MESSAGE_REFILL_PVE_LIFE = 128,  ///< Value: the gem price.
  MESSAGE_REQUEST_TROOPS = 129,
  MESSAGE_REQUEST_TROOPS_AGAIN = 130,  ///< Value: the gem price.
  MESSAGE_ORDER_CONFIRM = 131,
  MESSAGE_GET_GEM = 132,  ///< Value: the gems that OK credits.
};

/// What a box does again once the player has paid in gems for what was missing.
enum MessagePendingAction : int32_t {
  PENDING_NONE = -1,
  PENDING_UPGRADE = 0,
  PENDING_BUILD = 1,
  PENDING_SEARCH = 2,
  PENDING_RESEARCH = 3,
  PENDING_REMOVE = 4,
  PENDING_CREATE_CLAN = 6,
  PENDING_SHIELDED_SEARCH = 1,  ///< Only with MESSAGE_LOSE_SHIELD, where any other action means a revenge.
};

/// Notify a MessageKind with this for its data, and the open boxes of that kind close.
inline constexpr intptr_t MessageCloseCode = 43;
