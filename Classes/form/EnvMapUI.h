#pragma once

#include <string_view>
#include <vector>

#include "Utils/ui/CUINode.h"
#include "engine/scene/Sprite.h"

namespace engine {
class ScrollView;
}

/// A stage of the campaign's map, or a dot of the route between two.
struct EnvMapNode {
  enum Kind : int32_t { kStage = 0, kRouteDot = 1 };
  static constexpr int32_t kNoStage = -1;

  /// Reads "map.bin": a count, then kind, stage, x, y and bonus of each node, all big-endian 32-bit integers. A file
  /// that is cut off gives the nodes that are whole.
  static std::vector<EnvMapNode> decode(std::string_view bytes);
  /// Whether the bytes hold as many nodes as their count says, and nothing more.
  static bool isWhole(std::string_view bytes);
  static std::string encode(const std::vector<EnvMapNode>& nodes);

  int32_t kind = kStage;
  int32_t stageId = kNoStage;
  engine::Point position;
  int32_t bonus = 0;
};

/// The campaign's map, which is the container of the attack window's scroll view. It keeps no node for a stage, a dot
/// or a tile: one of each is moved about and drawn wherever one is in view.
class EnvMapUI : public CUINode {
 public:
  static bool isBonusStage(int stageId);
  /// Every fifth stage opens one more bonus stage.
  static bool isOpenBonusStage(int stageId, int maxOpenStage);

  static EnvMapUI* create() { return engine::create<EnvMapUI>(); }
  bool init() override;

  /// A node that is no stage of the table clears the selection.
  void onSelectStage(EnvMapNode node);
  /// For authors: writes the writable folder's "map.bin" from a child tagged 999, which holds a node for each stage,
  /// tagged with its id, and the dots under a further 999. False without such a child, or when writing fails.
  bool saveMap() const;

  void onEnter() override;
  /// Turns the chosen stage's marker.
  void update(float seconds) override;
  void draw(engine::Batcher& batcher) override;
  bool ccTouchBegan(engine::Touch*) override { return true; }
  void ccTouchEnded(engine::Touch* touch) override;
  bool onAssignCCBMemberVariable(engine::Ref* owner, std::string_view name, engine::Node* node) override;
  engine::ControlCallback onResolveCCBCCControlSelector(engine::Ref* owner, std::string_view name) override;

  /// The nodes with a stage id, in the file's order.
  std::vector<EnvMapNode> stageNodes;
  /// The last ordinary stage that may be attacked; -1 for none.
  int maxOpenStage = -1;
  engine::ControlButton* btnAttack = nullptr;

 private:
  void makeStageSprite();
  /// False, named in the log, when the map is missing or cut off: the game then ends for a fault.
  bool loadMap();
  bool isOpen(int stageId) const;
  engine::Rect getViewRect() const;
  bool isInViewRect(const engine::Node& node) const;
  void drawIfInView(engine::Batcher& batcher, engine::Node& node, engine::Point position) const;
  void drawStage(engine::Batcher& batcher, const EnvMapNode& node) const;
  void menuAttackCallback();
  void menuVideoCallback();

  std::vector<EnvMapNode> nodes_;
  EnvMapNode selected_;
  engine::ScrollView* scrollView_ = nullptr;
  engine::Point viewOrigin_;
  engine::Rect viewRect_;

  engine::RefPtr<engine::Sprite> stageSprite_;
  engine::RefPtr<engine::Sprite> dotSprite_;
  engine::RefPtr<engine::Node> tileNode_;
  engine::RefPtr<engine::Node> curLevel_;
  engine::ControlButton* btnVideo_ = nullptr;
};
