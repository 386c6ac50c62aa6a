#pragma once

#include <memory>

#include "kesh/data/BaseCSV.h"
#include "kesh/data/RowsById.h"
#include "kesh/data/SoldierInfo.h"

namespace kesh {

class Person;
class PlayerScene;

/// The troop table "player.cfg", and the factory of units.
class PersonMgr : public BaseCSV {
 public:
  static PersonMgr* getSingleton();

  /// Null when the id has no row.
  const SoldierInfo* getSoldierInfo(int id) const { return rows_.find(id); }
  /// The row before the first missing id from `id` upwards: the top level of its kind.
  const SoldierInfo* getSoldierMaxInfo(int id) const;

  /// A unit with its sheets loaded, for the caller to initialise and place; null when the id has no row.
  std::unique_ptr<Person> newPerson(int id, PlayerScene& scene, int side) const;

 private:
  PersonMgr();
  void onLoadEnd() override;
  void onRelease() override { rows_.clear(); }
  SoldierInfo readRow(int row) const;

  RowsById<SoldierInfo> rows_;
};

}  // namespace kesh
