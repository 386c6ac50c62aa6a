#pragma once

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "Utils/ui/CallbackResolver.h"
#include "Utils/ui/MemberBinder.h"
#include "engine/layout/Layout.h"
#include "engine/scene/Layer.h"

/// Forms and their list rows derive from this layer. It owns a layout's named members and callbacks, and takes
/// touches ahead of the forms that were opened before it.
///
/// The dispatcher serves low priority numbers first. On entering the scene a form takes the band of 10000 numbers below
/// those of the open forms. It keeps the highest itself and numbers the layers inside it downwards, starting with that
/// same number, so the first layer of a layout must not be one that wants touches. A row follows its table instead.
class CUINode : public engine::Layer, public engine::LayoutOwner {
 public:
  using Animations = engine::RefPtr<engine::AnimationManager>;

  static CUINode* create(engine::Size size = {});
  /// A node that holds a layout bound to another owner; null when the layout cannot be loaded.
  static CUINode* createWithFile(const std::string& file, engine::Ref* owner, Animations* animations = nullptr);
  static CUINode* createWithFile(const std::string& file, engine::Ref* owner, engine::Size parentSize,
                                 Animations* animations = nullptr);

  /// Unlike a plain layer, the node has no size yet.
  bool init() override;

  /// True makes the node claim and swallow the touches inside it; false turns its touches off.
  void setTargetTouch(bool swallows);
  /// Makes the node and the layers inside it take touches right after this layer, which must outlast its stay in the
  /// scene, in place of taking a band of their own.
  void setTouchControlView(engine::Layer* view) { touchControlView_ = view; }
  /// Gives up the band, and moves with the layers numbered after this to the top of the band of `id`, which is not
  /// marked as taken. A box does so with an id far beyond any form's, to stay ahead of the forms that open after it.
  void setTouchPriorityId(int id);
  void setTouchPriority(int priority) override;
  /// Gives the next priorities to the layers below `node`.
  void registerAllChildTouchDispatcher(engine::Node* node);

  /// Hit-tests a point, given in world space, against the node's bounds.
  static bool isPointInside(engine::Point point, const engine::Node& node);
  /// A null node is this one.
  bool isTouchInside(engine::Point point, const engine::Node* node) const;
  bool isTouchInside(const engine::Touch* touch, const engine::Node* node) const;
  /// The rectangle lies in the space of this node's parent.
  bool isTouchInside(engine::Point point, const engine::Rect& rect) const;
  bool isTouchInside(const engine::Touch* touch, const engine::Rect& rect) const;

  using Layer::addChild;
  void addChild(engine::Node* child, int z, int tag) override;
  void onEnter() override;
  void onExit() override;
  void registerWithTouchDispatcher() override;
  bool ccTouchBegan(engine::Touch* touch) override;

  bool onAssignCCBMemberVariable(engine::Ref* owner, std::string_view name, engine::Node* node) override;
  engine::ControlCallback onResolveCCBCCControlSelector(engine::Ref* owner, std::string_view name) override;

 protected:
  // Each of these returns the layout's root, or null when the file is missing or broken or does not give every member
  // that the form binds from it (see `MemberBinder`), and `init` should fail. Such a layout is logged, each missing
  // member by its name, and ends the game for a fault.

  /// Loads a layout that is bound to this node, and leaves adding it to the caller.
  engine::Node* loadLayout(const std::string& file, Animations* animations = nullptr);
  engine::Node* loadLayout(const std::string& file, engine::Size parentSize, Animations* animations = nullptr);
  /// Loads a layout, adds it and takes its size: the set-up of a row, or of a display that leaves touches to the base.
  engine::Node* addLayout(const std::string& file, Animations* animations = nullptr);
  /// The same for a layout that is sized relative to something other than the window.
  engine::Node* addLayout(const std::string& file, engine::Size parentSize, Animations* animations = nullptr);
  /// `addLayout` for a form that swallows the touches inside it.
  engine::Node* addModalLayout(const std::string& file, Animations* animations = nullptr);

 private:
  engine::Node* adopt(engine::Node* root);
  /// Whether the members that a load of the layout gave are all that the form's binding asks of it.
  bool givesAllMembers(const std::string& file, bool first, const std::vector<std::string>& taken);
  bool isInsideEnteringForm() const;
  void releaseId();

  /// The ids of the open forms that took a band.
  static inline std::set<int> touchPriorityIdMap;

  engine::Layer* touchControlView_ = nullptr;
  int nextPriority_ = 0;
  int touchPriorityId_ = 0;
  bool holdsId_ = false;
  bool swallows_ = false;
  bool loadedLayout_ = false;
};
