#pragma once

#include "kesh/data/BaseCSV.h"
#include "kesh/data/RowsById.h"

namespace kesh {

/// The player levels of "experience_levels.cfg".
class ExperienceLevels : public BaseCSV {
 public:
  static ExperienceLevels* getSingleton();

  /// The experience needed to leave a level; 0 for a level without a row.
  int getCurExp(int level) const;

 private:
  ExperienceLevels() { load("experience_levels.cfg"); }
  void onLoadEnd() override;
  void onRelease() override { points_.clear(); }

  RowsById<int> points_;
};

}  // namespace kesh
