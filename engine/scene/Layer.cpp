/*
 * Ties a node's touch and key registration to its running state. The enabled flags record the wish
 * and outlast an exit: the setters register at once only while the layer runs, otherwise onEnter
 * does it, and onExit takes the registration back. LayerColor adds a filled box.
 */
#include "engine/scene/Layer.h"

#include "engine/app/Director.h"

namespace engine {

Layer::Layer() {
  Node::setAnchorPoint({0.5f, 0.5f});
  ignoreAnchorPointForPosition(true);
}

Layer::~Layer() {
  if (touchEnabled_) touchDispatcher().remove(this);
  if (keypadEnabled_) keyDispatcher().remove(this);
}

bool Layer::init() {
  setContentSize(director().getWinSize());
  return true;
}

void Layer::setTouchEnabled(bool enabled) {
  if (std::exchange(touchEnabled_, enabled) == enabled) return;
  if (!enabled) {
    touchDispatcher().remove(this);
    onTouchesLost();
  } else if (isRunning()) {
    registerWithTouchDispatcher();
  }
}

void Layer::setTouchPriority(int priority) {
  if (std::exchange(touchPriority_, priority) == priority || !touchEnabled_) return;
  // Switching off and on moves the registration to the new priority and calls onTouchesLost on the
  // way.
  setTouchEnabled(false);
  setTouchEnabled(true);
}

void Layer::registerWithTouchDispatcher() { touchDispatcher().addStandard(this, touchPriority_); }

void Layer::setKeypadEnabled(bool enabled) {
  if (std::exchange(keypadEnabled_, enabled) == enabled) return;
  if (!enabled) {
    keyDispatcher().remove(this);
  } else if (isRunning()) {
    keyDispatcher().add(this);
  }
}

void Layer::onEnter() {
  // Registers before the children enter, so this layer comes ahead of its child layers in the
  // order of registering.
  if (touchEnabled_) registerWithTouchDispatcher();
  if (keypadEnabled_) keyDispatcher().add(this);
  Node::onEnter();
}

void Layer::onExit() {
  if (touchEnabled_) {
    touchDispatcher().remove(this);
    onTouchesLost();
  }
  if (keypadEnabled_) keyDispatcher().remove(this);
  Node::onExit();
}

LayerColor* LayerColor::create(Color3 color, std::uint8_t opacity) {
  auto* layer = engine::create<LayerColor>();
  layer->setColor(color);
  layer->setOpacity(opacity);
  return layer;
}

void LayerColor::draw(Batcher& batcher) { batcher.fillRect({{}, getContentSize()}, {getColor(), getOpacity()}); }

}  // namespace engine
