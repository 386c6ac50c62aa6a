#pragma once

#include "kesh/world/buildings/LayeredBuilding.h"

namespace kesh {

/// A collector, which now and then plays a short animation while no battle is on.
class Building_Resource : public LayeredBuilding {
 public:
  Building_Resource(PlayerScene& scene, const BuildingInfo& row);
  ~Building_Resource() override;

  void init(int id, int x, int y) override;
  void onProc(int ms) override;
  void onBuilding(bool fenced) override;

  engine::RefPtr<engine::Sprite> idleSprite;

 protected:
  static constexpr float kFrameSeconds = 0.2f;
  static constexpr int kWaitSpreadMs = 5000;

  /// Adds what lies between the body and the idle animation.
  virtual void addMachinery() {}
  virtual bool isWorking() const;
  virtual int nextIdleWait() const;

 private:
  void playIdle(bool play);

  engine::RefPtr<engine::Action> idleAnimate_;
  bool idlePlaying_ = false;
  int idleWait_ = 0;
};

}  // namespace kesh
