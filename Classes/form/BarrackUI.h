#pragma once

#include <array>
#include <vector>

#include "Utils/ui/CUINode.h"
#include "kesh/shell/StateListener.h"

namespace engine {
class BitmapLabel;
class ControlButton;
class NineSliceSprite;
}  // namespace engine

namespace kesh {
class Building;
struct BarrackInfo;
}  // namespace kesh

class SoldierItem;

/// Trains troops: one cell for each troop kind, and the queue of the barracks shown. It opens on the selected barracks
/// and can slide to the others.
class BarrackUI : public CUINode, public kesh::StateListener {
 public:
  /// Null unless a barracks with a queue is selected.
  static BarrackUI* create() { return engine::create<BarrackUI>(); }
  bool init() override;

  /// Redraws everything. In the tutorial it closes the form once the first army is complete.
  void refreshQueue();

  /// The barracks shown, and its queue. Null when the base has been replaced under the form.
  kesh::Building* barracks() const;
  kesh::BarrackInfo* queue() const;
  /// The housing space that the troops in the queue take, as far as 32 bits hold it.
  int queuedSpace() const;
  /// Whether the panel is on its way to another barracks.
  bool isSliding() const;

  bool onNotify(int, const void*) override { return true; }
  bool onAssignCCBMemberVariable(engine::Ref* owner, std::string_view name, engine::Node* node) override;
  engine::ControlCallback onResolveCCBCCControlSelector(engine::Ref* owner, std::string_view name) override;

  /// In the order of the troop kinds.
  std::vector<SoldierItem*> cells;
  engine::ControlButton* btnFinishTrain = nullptr;

 private:
  static constexpr int kSlots = 5;

  bool addSlots();
  bool addCells();
  void clipPanel();

  void refreshBarrack(float) { refreshQueue(); }
  void refreshSlots(const kesh::BarrackInfo& queue);
  void refreshFinishOffer(const kesh::BarrackInfo& queue);

  void slideOut(float distance);
  void barrackMoveCallFunc();
  void prevBarrack();
  void nextBarrack();
  void showBarracks(int barrackId);

  void menuPrevBarrackCallback();
  void menuNextBarrackCallback();
  void menuFinishTrainCallback();
  void menuCloseCallback();

  engine::BitmapLabel* trainNums_ = nullptr;
  engine::BitmapLabel* totalTime_ = nullptr;
  engine::BitmapLabel* troopsSpace_ = nullptr;
  engine::Node* troopsFullTip_ = nullptr;
  engine::Layer* soldierView_ = nullptr;
  engine::Layer* trainView_ = nullptr;
  engine::Node* trainNode_ = nullptr;
  engine::Layer* backLayer_ = nullptr;
  engine::NineSliceSprite* flash_ = nullptr;
  engine::ControlButton* btnPrev_ = nullptr;
  engine::ControlButton* btnNext_ = nullptr;
  std::array<SoldierItem*, kSlots> slots_{};

  engine::Point home_;  ///< Where the panel rests.
  int barrackId_ = -1;
};
