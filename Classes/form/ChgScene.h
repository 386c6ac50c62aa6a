#pragma once

#include "Utils/ui/CUINode.h"
#include "engine/scene/Label.h"
#include "kesh/shell/Listeners.h"

/// Covers the screen while another base is fetched. Once that stands, it opens the display of the new game mode and
/// has the form manager take it away.
class ChgScene : public CUINode, public kesh::NetListener {
 public:
  /// `mode` is a CoverMode.
  static ChgScene* create(int mode) { return engine::create<ChgScene>(mode); }
  using CUINode::init;
  bool init(int mode);

  bool onProc(const Json::Value& reply) override;
  bool onAssignCCBMemberVariable(engine::Ref* owner, std::string_view name, engine::Node* node) override;
  engine::ControlCallback onResolveCCBCCControlSelector(engine::Ref* owner, std::string_view name) override;

 private:
  void OnSplashTimer(float seconds);
  void onFinish();
  void menuBackCallback();
  /// Shows or hides the title of a search and the button that calls it off.
  void showSearch(bool title, bool back);

  engine::BitmapLabel* title_ = nullptr;
  engine::ControlButton* btnBack_ = nullptr;
  // An attack begins when both are set.
  bool splashDone_ = false;
  bool dataReady_ = false;
};
