#pragma once

#include <array>
#include <utility>
#include <vector>

#include "Utils/ui/CUINode.h"
#include "engine/scene/Label.h"
#include "engine/ui/ScrollView.h"
#include "form/AttributeRow.h"

namespace kesh {
class Building;
struct BuildingInfo;
}  // namespace kesh

/// The picture, figures and description of the selected building, as they are when the form opens.
class InfoUI : public CUINode {
 public:
  /// Null when no building is selected.
  static InfoUI* create() { return engine::create<InfoUI>(); }
  bool init() override;

  bool onAssignCCBMemberVariable(engine::Ref* owner, std::string_view name, engine::Node* node) override;
  engine::ControlCallback onResolveCCBCCControlSelector(engine::Ref* owner, std::string_view name) override;

 protected:
  /// A sideways list as large as `area`, inside it.
  static engine::ScrollView* addStrip(engine::Node& area);
  /// Gives the strip its length; one that fits its area does not scroll.
  static void finishStrip(engine::ScrollView& strip, int length);
  /// What this kind of building is like when fully upgraded.
  static const kesh::BuildingInfo& bestOfKind(const kesh::Building& building);

  /// Title, picture and attribute rows: what the upgrade form shows as well.
  void refreshInfo(const kesh::Building& building);
  /// From 1.
  AttributeRow attribute(std::size_t number) const { return AttributeRow(attributes_.at(number - 1)); }

  engine::BitmapLabel* title_ = nullptr;
  engine::BitmapLabel* name_ = nullptr;

 private:
  /// Troop ids with their counts.
  using Troops = std::vector<std::pair<int, int>>;

  void showPicture(const kesh::Building& building);
  void showFigures(const kesh::Building& building);
  void showProduction(const kesh::Building& building);
  void showArmy();
  void showCastleTroops();
  void showTroops(const Troops& troops, int used, int capacity);
  void showDescription(int kind);

  engine::Sprite* icon_ = nullptr;
  std::array<engine::Node*, 3> attributes_{};
  std::array<engine::Node*, 4> extraRows_{};
  engine::BitmapLabel* desc_ = nullptr;
  engine::Layer* troopsView_ = nullptr;
};
