#pragma once

#include "Utils/ui/CUINode.h"
#include "engine/scene/Label.h"
#include "engine/scene/NineSliceSprite.h"
#include "engine/scene/Sprite.h"
#include "kesh/shell/StateListener.h"

/// The loading screen: a progress bar, what is being done, a tip and the app's version.
class LoadingUI : public CUINode, public kesh::StateListener {
 public:
  static LoadingUI* create() { return engine::create<LoadingUI>(); }
  bool init() override;

  /// Shows the game state's loading progress.
  void refresh();
  void refreshLoadingState(std::string_view text);
  void refreshInfo(std::string_view text);

  bool onNotify(int id, const void* data) override;
  bool onAssignCCBMemberVariable(engine::Ref* owner, std::string_view name, engine::Node* node) override;

 private:
  engine::BitmapLabel* title_ = nullptr;
  engine::BitmapLabel* tip_ = nullptr;
  engine::BitmapLabel* version_ = nullptr;
  engine::NineSliceSprite* progress_ = nullptr;
  engine::Sprite* background_ = nullptr;
};
