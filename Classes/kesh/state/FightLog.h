#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "kesh/state/FightScoreInfo.h"

namespace kesh {

/// What a record of the battle log says, and what its fields hold. A field that is not named is 0.
enum class FightCtrlKind : std::int32_t {
  None = 0,
  InitBuilding = 1,        ///< id: building id; param1, param2: cell; param3: BuildingState
  DropSoldier = 2,         ///< id: troop id; param1, param2: cell
  KillAtkSoldier = 3,      ///< id: battle index of the attacker
  KillDefSoldier = 4,      ///< id: battle index of the defender
  DestroyBuidling = 5,     ///< id: battle index of the building
  InitResource = 6,        ///< id: store kind; param1, param2: a town hall's gold and elixir; param3: any other's loot
  InitHero = 7,            ///< id: troop id of the defending hero; param3: its hit points
  UseSkill = 8,            ///< id: battle index of the hero; param3: skill id
  SoldierOutBuilding = 9,  ///< id: battle index of the building; param1: troop id; param2: talent
  ChgAtkDest = 10,         ///< id: a run of attackers; param1: FightTargetClass; param2: battle index of the target
  ChgDefDest = 11,         ///< The same for a run of defenders.
  EndFight = 99,
};

enum FightTargetClass { FIGHT_TARGET_BUILDING = 1, FIGHT_TARGET_PERSON = 2, FIGHT_TARGET_NONE = 3 };

struct FightCtrl {
  FightCtrlKind kind = FightCtrlKind::None;
  int id = 0;
  int time = 0;  ///< Milliseconds since the battle began; 0 in initial records.
  int param1 = 0;
  int param2 = 0;
  int param3 = 0;

  /// A target change holds for a run of units with neighbouring battle indexes, packed into `id`.
  static constexpr int kRunBase = 1000;
  static constexpr int packRun(int first, int last) { return first * kRunBase + last; }
  int firstOfRun() const { return id / kRunBase; }
  int lastOfRun() const { return id % kRunBase; }

  bool operator==(const FightCtrl&) const = default;
};

/// The record of a battle: the defending base as it stood (initial records), then every event that decided the outcome
/// (control records), in the order in which they happened.
class FightLog {
 public:
  int initNums = 0;
  int ctrlNums = 0;
  /// capacity() records, of which the first initNums + ctrlNums are in use.
  std::vector<FightCtrl> records = std::vector<FightCtrl>(kGrowth);

  int capacity() const { return static_cast<int>(records.size()); }
  std::span<const FightCtrl> initRecords() const;
  std::span<const FightCtrl> ctrlRecords() const;
  /// Whether its last record is the end of the battle, after which nothing belongs to it.
  bool hasEnded() const;

  /// Blanks every record and keeps the counts.
  void clear();
  /// Blanks every record and zeroes the counts.
  void restart();
  /// Makes the position writable.
  void expand(int index);

  /// All initial records are added before the first control record.
  void addInit(const FightCtrl& record);
  /// One unit's target change joins the last record instead, when that says the same of the unit's neighbours.
  void addCtrl(const FightCtrl& record);

  /// Loads the byte form. Returns false and changes nothing when the length or the counts do not fit.
  bool set(std::string_view bytes);
  /// The byte form: the two counts, the capacity and the records in use, as little-endian 32-bit integers.
  std::string get() const;
  /// The length of the byte form.
  int size() const;

 private:
  static constexpr int kGrowth = 1024;

  int used() const { return initNums + ctrlNums; }
  void append(const FightCtrl& record);
};

}  // namespace kesh
