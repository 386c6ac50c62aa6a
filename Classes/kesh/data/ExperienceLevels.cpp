/*
 * Maps each player level to its experience points, copied from the table when it loads.
 */
#include "kesh/data/ExperienceLevels.h"

#include "engine/core/Singleton.h"

namespace kesh {

ExperienceLevels* ExperienceLevels::getSingleton() {
  static engine::Singleton<ExperienceLevels> instance;
  return &instance.get([] { return new ExperienceLevels; });
}

int ExperienceLevels::getCurExp(int level) const {
  const int* points = points_.find(level);
  return points != nullptr ? *points : 0;
}

void ExperienceLevels::onLoadEnd() {
  // The "Name" column holds the level as a number and serves as the key.
  for (int row = 1; row < getHeight(); ++row) points_.add(getInt("Name", row), getInt("ExpPoints", row));
}

}  // namespace kesh
