/*
 * Eight labels are used in turn for the lines of the strip. A new note moves them all up one line,
 * then takes the label that was on the top line and puts it at the bottom, so the eight lines stay
 * filled without making new labels.
 */
#include "form/NotifyUI.h"

#include "GameWorld.h"
#include "engine/actions/Actions.h"
#include "engine/app/Director.h"

namespace {

constexpr int kLineHeight = 33;
constexpr float kFontSize = 16;
constexpr float kStaySeconds = 3;
constexpr float kFadeSeconds = 1;

/// The height of a line of the strip, counted from 1 at the top of the window.
float heightOfLine(std::size_t line) {
  return static_cast<float>(static_cast<int>(engine::director().getWinSize().height) -
                            kLineHeight * static_cast<int>(line));
}

}  // namespace

void NotifyUI::note(std::string_view text) {
  if (const GameWorld* world = GameWorld::current(); world && world->notifyUI) world->notifyUI->addNote(text);
}

bool NotifyUI::init() {
  if (!Layer::init()) return false;
  const int middle = static_cast<int>(engine::director().getWinSize().width) / 2;
  for (std::size_t i = 0; i < labels_.size(); ++i) {
    labels_[i] = engine::TrueTypeLabel::create("", "Font/Quillmark-Magic.ttf", kFontSize);
    // The first label starts on the top line because it is the first to be reused.
    labels_[i]->setPosition(middle, heightOfLine(i + 1));
    addChild(labels_[i]);
  }
  return true;
}

void NotifyUI::addNote(std::string_view text) {
  for (engine::TrueTypeLabel* older : labels_) older->setPositionY(older->getPositionY() + kLineHeight);

  engine::TrueTypeLabel& label = *labels_[next_];
  next_ = (next_ + 1) % labels_.size();
  label.setString(text);
  label.setPositionY(heightOfLine(labels_.size()));
  label.setColor(engine::kRed);
  label.setOpacity(engine::kOpaque);
  // The label may still be waiting or fading for its former note; that action would otherwise dim
  // the new one early.
  label.stopAllActions();
  label.runAction(
      engine::actions::sequence({engine::actions::delay(kStaySeconds), engine::actions::fadeOut(kFadeSeconds)}));
}
