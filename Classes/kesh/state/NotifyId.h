#pragma once

#include <cstdint>

namespace kesh {

/// What LogicInfo::onNotify announces. The data is null unless stated, and lives only as long as the delivery.
/// A message box's kind may also be posted as an id, with the close code as integer data, to close that box.
enum NotifyId : int {
  NOTIFY_USER_INFO = 1,         ///< Something in `myInfo` changed.
  NOTIFY_DROP_SOLDIER = 2,      ///< A troop was dropped into the battle.
  NOTIFY_ATTACK_END = 3,        ///< The live attack is over.
  NOTIFY_FIGHT_INFO = 5,        ///< `fightScore` changed.
  NOTIFY_OTHER_READY = 6,       ///< The attacked or visited base is in the scene.
  NOTIFY_ADD_STAR = 7,          ///< The defender's town hall fell.
  NOTIFY_LOADING = 8,           ///< `loadingProgress` changed.
  NOTIFY_GUIDE_BUILDING = 9,    ///< Reserved: the building that the tutorial waits for is there.
  NOTIFY_LEVEL_UP = 10,         ///< The player reached a new level.
  NOTIFY_RANK_LIST = 11,        ///< `rankUsers` is complete.
  NOTIFY_PURCHASE_OK = 13,      ///< A store payment was credited. Integer data: the gems.
  NOTIFY_PURCHASE_FAIL = 14,    ///< A store payment failed.
  NOTIFY_DEFENSE_LOG = 16,      ///< `defenseLogs` is complete.
  NOTIFY_ATTACK_LOG = 17,       ///< `attackLogs` is complete.
  NOTIFY_MAIL_LIST = 18,        ///< `mails` is complete.
  NOTIFY_ACHIEVEMENT = 19,      ///< Achievement counters changed.
  NOTIFY_ACHIEVEMENT_CHG = 20,  ///< The set of claimable achievements changed.
  NOTIFY_REPLAY_END = 21,       ///< The replay is over.
  NOTIFY_HERO_INFO = 22,        ///< The own hero's data arrived.
  NOTIFY_RANDSKILL = 23,        ///< Three skill cards were drawn; SkillMgr holds them.
  NOTIFY_RANDSKILLx10 = 24,     ///< Ten skill draws arrived; SkillMgr holds them.
  NOTIFY_HERO_SKILL3 = 26,      ///< The hero's talent changed.
  NOTIFY_NET_DISCONNECT = 27,   ///< The server cannot be reached. The state then opens a box that says so.
  NOTIFY_ACCOUNT_CHG = 28,      ///< The platform account belongs to another player. A box follows.
  NOTIFY_ACCOUNT_NEW = 29,      ///< The platform account has no player yet. A box follows.
  NOTIFY_CLAN_JOINED = 30,      ///< The own clan's data arrived while no clan was known.
  NOTIFY_CLAN_INFO = 31,        ///< The own clan's data changed.
  NOTIFY_CLAN_LIST_END = 32,    ///< A clan ranking or search is complete.
  NOTIFY_OTHER_CLAN_INFO = 33,  ///< Another clan's data arrived.
  NOTIFY_REVENGE_ONLINE = 35,   ///< Revenge refused: the player is online.
  NOTIFY_REVENGE_SHIELD = 36,   ///< Revenge refused: the player has a shield.
  NOTIFY_REVENGE = 37,          ///< Revenge granted; see `revengeLogId` and `revengeUid`.
  NOTIFY_SPIN_AWARD = 39,       ///< The wheel's result. Data: the reply, a `const Json::Value*`.
  NOTIFY_DONATE_EXP = 41,       ///< Reserved for the chat panel. Integer data: experience earned.
  NOTIFY_CLAN_ID = 44,          ///< The own clan changed. Integer data: its id, 0 after leaving.
  NOTIFY_CLAN_JOB = 45,         ///< The own rank in the clan changed.
  NOTIFY_PVE_INFO = 46,         ///< Campaign progress and lives arrived.
  NOTIFY_PVE_LIFE = 47,         ///< `pveLife` changed.
  NOTIFY_CLAN_LEFT = 48,        ///< The player left the clan.
  NOTIFY_HERO_REFILL = 49,      ///< The hero was refilled during a battle and can be dropped.
  NOTIFY_HERO_HP = 50,          ///< The own hero's hit points changed.
  NOTIFY_LEAGUE_GROUP = 51,     ///< LeagueMgr holds the own group.
};

/// Integer data travels in the pointer itself: onNotify(NOTIFY_CLAN_ID, toNotifyData(clanId)).
// NOLINTNEXTLINE(performance-no-int-to-ptr): it only carries the number, and is never followed.
inline const void* toNotifyData(int value) { return reinterpret_cast<const void*>(static_cast<intptr_t>(value)); }

/// The integer that toNotifyData packed.
inline int fromNotifyData(const void* data) { return static_cast<int>(reinterpret_cast<intptr_t>(data)); }

}  // namespace kesh
