/*
 * Turns a layout file into a node tree with its animations. loadLayout() goes over the top-level
 * elements three times: sheets first, so that their frames can be found, then the tree, then the
 * timelines, which look up their nodes by the names the tree pass recorded. All passes share one
 * broken flag, so a bad element does not stop the work and the flag is checked once at the end.
 * Members are bound, the manager attached and the first timeline started only after that check,
 * whereas callback names are already resolved while the tree is built.
 */
#include "engine/layout/Layout.h"

#include <algorithm>
#include <map>

#include "engine/actions/Easing.h"
#include "engine/core/Log.h"
#include "engine/io/Files.h"
#include "engine/layout/Element.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/Label.h"
#include "engine/ui/ScrollView.h"

namespace engine {
namespace {

// Bounds the recursion of buildTree(). The root has depth 0, so 64 levels are built, and an
// element at depth 64 marks the file as broken.
constexpr int kMaxDepth = 64;

// Clamps first, because converting a float that does not fit the integer type is undefined. 300
// gives 255, and fractions are cut off.
std::uint8_t toOpacity(float value) { return static_cast<std::uint8_t>(std::clamp(value, 0.0f, 255.0f)); }

// Looks for a sheet frame first, then a loaded texture, then an image file, and wraps a whole
// texture in a new frame. A name that is not found is logged but does not break the layout; an
// absent one gives null without a log entry.
SpriteFrame* frameOf(const Element& element, const char* attribute) {
  const std::string name = element.text(attribute);
  if (name.empty()) return nullptr;
  if (SpriteFrame* frame = frameCache().find(name)) return frame;
  Texture* texture = textureCache().find(name);
  if (!texture && files().exists(name)) texture = textureCache().addImage(name);
  if (!texture) {
    logMissing("frame", name);
    return nullptr;
  }
  const Size size = texture->getContentSize();
  return make<SpriteFrame>(name, TextureRegion{texture, {{}, size}, {}, size});
}

NineSliceSprite* panelOf(const Element& element, const char* attribute) {
  return NineSliceSprite::create(frameOf(element, attribute), element.rect("insets").value_or(Rect()));
}

TextAlign alignOf(const Element& element) {
  using enum TextAlign;
  return element.choice<TextAlign>("align", {{"left", Left}, {"center", Center}, {"right", Right}}).value_or(Left);
}

// Each side falls back on its own: with w="50%", no h, a parent of 400 by 300 and a fallback of 80
// by 20, the result is 200 by 20.
Size sizeOf(const Element& element, Size parent, Size fallback = {}) {
  return {element.length("w", parent.width).value_or(fallback.width),
          element.length("h", parent.height).value_or(fallback.height)};
}

// A side without an attribute keeps the size the node already has.
Node* sized(Node* node, const Element& element, Size parent) {
  node->setContentSize(sizeOf(element, parent, node->getContentSize()));
  return node;
}

/// Builds the nodes and timelines of one file.
class Builder {
 public:
  Builder(Ref* owner, bool& broken) : owner_(owner), binder_(dynamic_cast<LayoutOwner*>(owner)), broken_(broken) {}

  Node* buildTree(const Element& element, Size parent, int depth = 0);
  Timeline buildTimeline(const Element& element, const Node* root);
  /// Only once the whole file is known to be sound, so that an owner never sees a node of a tree that is dropped.
  void bindMembers() const;

 private:
  // The parent's size is kept so that shares in a timeline's keys resolve against the same size as
  // the node's own x and y.
  struct Named {
    Node* node;
    Size parent;
  };

  Node* makeNode(const Element& element, Size parent);
  static Node* makeSprite(const Element& element, Size parent);
  static Node* makePanel(const Element& element, Size parent);
  static Node* makeLabel(const Element& element, Size parent);
  static Node* makeTrueTypeLabel(const Element& element, Size parent);
  static Node* makeScrollView(const Element& element, Size parent);
  Node* makeButton(const Element& element, Size parent);
  Node* makeMenuItem(const Element& element);
  static void applyCommonAttributes(Node& node, const Element& element, Size parent);

  Ref* owner_;
  // Null when the owner is null or not a LayoutOwner, so it is tested before use.
  LayoutOwner* binder_;
  bool& broken_;
  std::map<std::string, Named> named_;
  std::vector<Node*> members_;
};

// Builds a node and then its children, whose shares need its content size to be set. A null result
// always comes with the broken flag.
Node* Builder::buildTree(const Element& element, Size parent, int depth) {
  Node* node = depth < kMaxDepth ? makeNode(element, parent) : nullptr;
  if (!node) {
    broken_ = true;
    return nullptr;
  }
  applyCommonAttributes(*node, element, parent);

  const std::vector<Element> children = element.children();
  // A single child becomes the scroll view's container. With several, they are added as ordinary
  // children.
  auto* scrollView = children.size() == 1 ? dynamic_cast<ScrollView*>(node) : nullptr;
  for (const Element& childElement : children) {
    // This is the size before scaling: children of a sprite that w and h enlarge are laid out in
    // the frame's own size and scaled along with it.
    Node* child = buildTree(childElement, node->getContentSize(), depth + 1);
    scrollView ? scrollView->setContainer(child) : node->addChild(child);
  }

  const std::string member = element.text("member");
  // The member name wins, because bindMembers() hands getName() to the owner.
  node->setName(member.empty() ? element.text("name") : member);
  // Registers the node under both names. An absent one files it under the empty text, which
  // buildTimeline() refuses. For a duplicate name the node finished last wins, so a parent beats
  // its descendants.
  for (const std::string& name : {member, element.text("name")}) named_[name] = {node, parent};
  if (!member.empty()) members_.push_back(node);
  return node;
}

Node* Builder::makeNode(const Element& element, Size parent) {
  const std::string_view kind = element.kind();
  if (kind == "node") return sized(make<Node>(), element, parent);
  if (kind == "layer") return sized(make<Layer>(), element, parent);
  if (kind == "fill") return sized(make<LayerColor>(), element, parent);
  if (kind == "clip") return sized(make<ClippingNode>(), element, parent);
  if (kind == "menu") return sized(make<Menu>(), element, parent);
  if (kind == "item") return makeMenuItem(element);
  if (kind == "sprite") return makeSprite(element, parent);
  if (kind == "panel") return makePanel(element, parent);
  if (kind == "label") return makeLabel(element, parent);
  if (kind == "ttf") return makeTrueTypeLabel(element, parent);
  if (kind == "button") return makeButton(element, parent);
  if (kind == "scroll") return makeScrollView(element, parent);
  // An unknown kind makes buildTree() mark the file as broken.
  return nullptr;
}

Node* Builder::makeSprite(const Element& element, Size parent) {
  Sprite* sprite = Sprite::createWithFrame(frameOf(element, "frame"));
  sprite->setFlipX(element.flag("flipX").value_or(false));

  const Size own = sprite->getContentSize();
  const Size wanted = sizeOf(element, parent);
  // A sprite without a size of its own offers nothing to divide by, so w and h become its content
  // size instead of a scale.
  if (Rect({}, own).isEmpty()) return sized(sprite, element, parent);
  if (wanted != Size()) {
    // A side that is not given follows the other and keeps the proportions: a frame of 100 by 50
    // with only w="200" gets 200 / 100 = 2 on both axes. With both given, each axis scales on its
    // own.
    sprite->setScaleX(wanted.width != 0 ? wanted.width / own.width : wanted.height / own.height);
    sprite->setScaleY(wanted.height != 0 ? wanted.height / own.height : wanted.width / own.width);
  }
  return sprite;
}

Node* Builder::makePanel(const Element& element, Size parent) {
  NineSliceSprite* panel = panelOf(element, "frame");
  // Stretches through the preferred size, not the scale as makeSprite() does. Sides not given keep
  // the panel's original size.
  panel->setPreferredSize(sizeOf(element, parent, panel->getOriginalSize()));
  return panel;
}

Node* Builder::makeLabel(const Element& element, Size parent) {
  BitmapLabel* label =
      BitmapLabel::create("", element.text("font"), element.length("wrap", parent.width).value_or(0), alignOf(element));
  label->setFontSize(element.number("size").value_or(0));
  // One length serves both sides: "50%" in a parent of 200 by 80 fits the text into 100 by 40.
  if (const auto fit = element.pair("fit", parent)) label->setFitSize({fit->x, fit->y});
  label->setString(element.text("text"));
  return label;
}

Node* Builder::makeTrueTypeLabel(const Element& element, Size parent) {
  constexpr float kDefaultFontSize = 20;
  auto* label = make<TrueTypeLabel>(element.text("font"), element.number("size").value_or(kDefaultFontSize));
  label->setAlignment(alignOf(element));
  label->setDimensions(sizeOf(element, parent));
  label->setString(element.text("text"));
  return label;
}

Node* Builder::makeScrollView(const Element& element, Size parent) {
  using enum ScrollDirection;
  ScrollView* view = ScrollView::create(sizeOf(element, parent));
  view->setDirection(
      element.choice<ScrollDirection>("direction", {{"horizontal", Horizontal}, {"vertical", Vertical}, {"both", Both}})
          .value_or(Both));
  view->setBounceable(element.flag("bounce").value_or(true));
  return view;
}

Node* Builder::makeButton(const Element& element, Size parent) {
  ControlButton* button = ControlButton::create(panelOf(element, "frame"));
  // Tests the attribute first, since panelOf() would build a panel even from a null frame.
  if (!element.text("pressed").empty()) button->setBackground(ControlState::Highlighted, panelOf(element, "pressed"));
  if (!element.text("disabled").empty()) button->setBackground(ControlState::Disabled, panelOf(element, "disabled"));
  button->setEnabled(element.flag("enabled").value_or(true));
  button->setZoomOnTouchDown(element.flag("zoom").value_or(true));

  const std::string callback = element.text("callback");
  if (binder_ && !callback.empty()) {
    button->addCallback(static_cast<unsigned>(element.integer("events").value_or(TouchUpInside)),
                        binder_->onResolveCCBCCControlSelector(owner_, callback));
  }
  // Comes after the backgrounds are set, so a side without an attribute keeps the size the button
  // has by then.
  return sized(button, element, parent);
}

// Unlike makeButton(), this asks the owner even when the callback attribute is absent, so a
// LayoutOwner must cope with an empty name here. The w and h attributes are not read for an item.
Node* Builder::makeMenuItem(const Element& element) {
  return MenuItem::create(
      frameOf(element, "frame"),
      binder_ ? binder_->onResolveCCBCCMenuItemSelector(owner_, element.text("callback")) : nullptr);
}

void Builder::applyCommonAttributes(Node& node, const Element& element, Size parent) {
  node.setPosition(element.length("x", parent.width).value_or(0), element.length("y", parent.height).value_or(0));
  // An anchor in the file also makes the position refer to it. No size is passed to pair(), so a
  // share would count as 0; anchors are written as plain numbers such as "0.5,1".
  if (const auto anchor = element.pair("anchor")) {
    node.setAnchorPoint(*anchor);
    node.ignoreAnchorPointForPosition(false);
  }
  // Multiplies, so that the scale makeSprite() derived from w and h survives: 2 from the width
  // times 1.5 from here gives 3.
  if (const auto scale = element.pair("scale")) {
    node.setScaleX(node.getScaleX() * scale->x);
    node.setScaleY(node.getScaleY() * scale->y);
  }
  node.setRotation(element.number("rotation").value_or(0));
  node.setZOrder(element.integer("z").value_or(0));
  node.setTag(element.integer("tag").value_or(Node::kNoTag));
  node.setVisible(element.flag("visible").value_or(true));
  node.setOpacity(toOpacity(element.number("opacity").value_or(kOpaque)));
  node.setColor(element.color("color").value_or(kWhite));
}

Timeline Builder::buildTimeline(const Element& element, const Node* root) {
  using Apply = decltype(Track::apply);
  using Curve = float (*)(float);
  // These write absolute values: a scale track replaces the factor from w and h instead of
  // multiplying it. Properties that need one number use the first of the pair.
  static const std::initializer_list<std::pair<std::string_view, Apply>> kProperties = {
      {"position", [](Node& node, Track::Value v) { node.setPosition(v[0], v[1]); }},
      {"scale", [](Node& node, Track::Value v) { node.setScaleX(v[0]), node.setScaleY(v[1]); }},
      {"rotation", [](Node& node, Track::Value v) { node.setRotation(v[0]); }},
      {"opacity", [](Node& node, Track::Value v) { node.setOpacityOfTree(toOpacity(v[0])); }},
      {"visible", [](Node& node, Track::Value v) { node.setVisible(v[0] >= 1); }},
  };
  // "step" must stay last, since the default curve for "visible" is taken from the end of this
  // list. It returns 0 all the way, so the earlier key's value holds until the next key's time.
  static const std::initializer_list<std::pair<std::string_view, Curve>> kCurves = {
      {"linear", easing::linear},   {"in", easing::sineIn},    {"out", easing::sineOut},
      {"inout", easing::sineInOut}, {"back", easing::backOut}, {"step", [](float) { return 0.0f; }},
  };

  Timeline timeline{element.text("name"), element.text("next"), element.number("duration").value_or(0), {}};
  for (const Element& trackElement : element.children()) {
    const auto target = named_.find(trackElement.text("node"));
    const std::optional<Apply> apply = trackElement.choice("property", kProperties);
    // A node without a name is filed under the empty text, hence the test for it. A track without
    // keys must not get through, because valueAt() reads the first key unconditionally.
    if (target == named_.end() || target->first.empty() || !apply || trackElement.children().empty()) {
      broken_ = true;
      continue;
    }
    const auto [node, parent] = target->second;
    // Visibility needs a step: going from 1 to 0 linearly would fall below 1, and so hide the
    // node, right after the first key instead of at the second.
    const Curve usual = trackElement.text("property") == "visible" ? std::rbegin(kCurves)->second : easing::linear;
    // Null stands for the root. A counted reference to it would close a cycle from root to link to
    // manager to track, and none of them would ever be freed.
    Track& track = timeline.tracks.emplace_back(Track{node != root ? node : nullptr, *apply, {}});
    for (const Element& key : trackElement.children()) {
      // A single number fills both halves, so "2" scales evenly. A key without a value counts as
      // (0, 0).
      const Point value = key.pair("value", parent).value_or(Point());
      track.keys.push_back(
          {key.number("time").value_or(0), {value.x, value.y}, key.choice("ease", kCurves).value_or(usual)});
    }
    // valueAt() searches by time and needs this order. Being stable, the sort keeps keys of equal
    // time in file order, so two of them make a jump to the later one's value.
    std::ranges::stable_sort(track.keys, {}, &Track::Key::time);
  }
  return timeline;
}

void Builder::bindMembers() const {
  if (!binder_) return;
  // Children come before their parents, as buildTree() lists a node after its descendants.
  for (Node* node : members_) binder_->onAssignCCBMemberVariable(owner_, node->getName(), node);
}

void loadSheet(const Element& element) {
  const std::string frames = element.text("frames");
  // Sheets outlast a single layout in the cache, so one that is already there is not loaded again.
  if (!frameCache().hasSheet(frames)) frameCache().addSheet(frames, textureCache().addImage(element.text("image")));
}

}  // namespace

Layout loadLayout(std::string file, Ref* owner, Size parentSize, float scale) {
  if (!file.ends_with(".ccbi")) file += ".ccbi";
  // A missing file becomes an empty text, which yields no root and ends in the same failure as a
  // broken one.
  const std::string xml = files().read(file).value_or("");
  // The document and the flag must outlive the elements and the builder, which only refer to them.
  pugi::xml_document document;
  bool broken = !document.load_buffer(xml.data(), xml.size());
  const Element layout(document.child("layout"), broken);

  Builder builder(owner, broken);
  Node* root = nullptr;
  for (const Element& element : layout.children()) {
    if (element.kind() == "sheet") loadSheet(element);
  }
  for (const Element& element : layout.children()) {
    if (element.kind() == "sheet" || element.kind() == "timeline") continue;
    // A layout has one root; a second top-level tree breaks the file.
    broken |= root != nullptr;
    // Lays out in the size that the scaling below turns back into the parent's: a width of 400 at
    // scale 0.5 is laid out as 800 and shown as 400. The scale must not be 0.
    root = builder.buildTree(element, parentSize * (1 / scale));
  }
  std::vector<Timeline> timelines;
  for (const Element& element : layout.children()) {
    if (element.kind() == "timeline") timelines.push_back(builder.buildTimeline(element, root));
  }
  if (broken || !root) {
    logMissing("layout", file);
    return {};
  }

  // Moves the anchor to the zero corner, overriding one from the file, so that scaling leaves that
  // corner at the root's position. The factor multiplies the root's own scale: 1.5 at a scale of 2
  // gives 3.
  if (scale != 1) {
    root->ignoreAnchorPointForPosition(false);
    root->setAnchorPoint({});
    root->setScale(root->getScale() * scale);
  }
  builder.bindMembers();
  AnimationManager* animations = AnimationManager::attachTo(*root, std::move(timelines));
  // Runs after the members are bound, because it applies the timeline's first moment to the nodes
  // at once.
  if (const std::string first = layout.text("autoplay"); !first.empty()) animations->runTimeline(first);
  return {root, animations};
}

}  // namespace engine
