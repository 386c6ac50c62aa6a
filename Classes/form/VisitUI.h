/*
 * Joins a display node with a selection listener, so its lifetime bounds the registration: init
 * adds the object to PlayerScene and the destructor takes it out.
 */
#pragma once

#include "Utils/ui/CUINode.h"
#include "form/ContextRow.h"
#include "form/StatusPanel.h"
#include "kesh/shell/Listeners.h"

/// The display over another player's base. Its figures are those of the moment it opened.
class VisitUI : public CUINode, public kesh::SelectBuildingListener {
 public:
  static VisitUI* create() { return engine::create<VisitUI>(); }
  ~VisitUI() override;
  bool init() override;

  void onSelect(bool selected, kesh::Building* building) override;
  // Also raises the row again without changing which button it holds.
  void onRefurbishBuildingBtn() const { row_.rise(); }

  bool onAssignCCBMemberVariable(engine::Ref* owner, std::string_view name, engine::Node* node) override;
  engine::ControlCallback onResolveCCBCCControlSelector(engine::Ref* owner, std::string_view name) override;

 private:
  StatusPanel status_;
  ContextRow row_;
  // Null until the layout's "BtnInfo" is bound.
  engine::ControlButton* btnInfo_ = nullptr;
};
