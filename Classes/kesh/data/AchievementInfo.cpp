#include "kesh/data/AchievementInfo.h"

#include "engine/core/Singleton.h"
#include "nimbo/ViewString.h"

namespace kesh {

AchievementInfo* AchievementInfo::getSingleton() {
  static engine::Singleton<AchievementInfo> instance;
  return &instance.get([] { return new AchievementInfo; });
}

void AchievementInfo::onLoadEnd() {
  for (int row = 1; row < getHeight(); ++row) {
    const int id = getInt("ID", row);
    // A cell cannot hold a comma, so the table writes a grave accent for one.
    rows_.add(id, {.id = id,
                   .level = getInt("LEVEL", row),
                   .name = std::string(get("NAME", row)),
                   .info = nimbo::replace(get("INFO", row), "`", ","),
                   .exp = getInt("EXP", row),
                   .gem = getInt("GEM", row),
                   .val = getInt("VAL", row)});
  }
}

}  // namespace kesh
