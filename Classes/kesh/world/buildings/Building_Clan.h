#pragma once

#include "kesh/world/buildings/LayeredBuilding.h"

namespace engine {
class TrueTypeLabel;
}

namespace kesh {

/// The clan castle, which flies the clan's flag and name.
class Building_Clan : public LayeredBuilding {
 public:
  Building_Clan(PlayerScene& scene, const BuildingInfo& row);
  ~Building_Clan() override;

  void init(int id, int x, int y) override;
  void releaseFromScene() override;
  void setLogicPos(int x, int y) override;
  void reorder(int z) override;
  void onBuildingEnd() override {}

  /// Shows the flag unless `shown` is 0, and the name unless it is null.
  void updateClan(int shown, int flag, const char* name);
  /// Shows the seconds until troops may be requested again on the timer of a complete castle.
  void setClanCD(int total, int left);

  engine::RefPtr<engine::Sprite> flagSprite;
  engine::RefPtr<engine::TrueTypeLabel> nameLabel;

 private:
  void showName(const std::string& name);
};

}  // namespace kesh
