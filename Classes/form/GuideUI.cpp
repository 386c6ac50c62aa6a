/*
 * Puts the speech bubble of the tutorial's current position on the screen and moves the tutorial
 * on once it is dismissed. Three paths lead to closeAndGoOn: the OK button, the end of the closing
 * animation, and the touch itself for bubbles that ask for a drop.
 */
#include "form/GuideUI.h"

#include "GameWorld.h"
#include "helpers/TextHelpers.h"
#include "kesh/shell/GuideMgr.h"

using kesh::GuideMgr;

namespace {

/// These bubbles ask for troops to be dropped, so the touch that closes them goes on to drop the first.
bool asksForDrop(const GuideMgr& guide) { return guide.isEquVal(3, 20) || guide.isEquVal(9, 30); }

void closeAndGoOn() {
  if (GameWorld* world = GameWorld::current()) world->hideGuideUI();
  GuideMgr::getSingleton()->next();
}

}  // namespace

GuideUI::~GuideUI() {
  // Animations that outlive the form must not report to a destroyed delegate.
  if (animations_) animations_->setDelegate(nullptr);
}

bool GuideUI::init() { return setChat(); }

bool GuideUI::setChat() {
  bubble_ = GuideMgr::getSingleton()->currentBubble();
  if (!bubble_) return true;
  // An empty form would swallow every touch, and nothing would close it.
  if (!addModalLayout(bubble_->filename, &animations_)) return false;
  animations_->setDelegate(this);
  if (tip_ && !bubble_->tip.empty()) tip_->setString(localText(bubble_->tip));
  if (!bubble_->animIn.empty()) animations_->runTimeline(bubble_->animIn);
  return true;
}

void GuideUI::menuOKCallback() { closeAndGoOn(); }

bool GuideUI::ccTouchBegan(engine::Touch*) {
  if (btnOK && btnOK->isVisible() && btnOK->getScale() != 0) return true;
  // Starts the closing animation only while no other runs, so a second touch neither restarts it
  // nor cuts the opening one short.
  if (animations_ && animations_->getRunningTimeline().empty() && !bubble_->animOut.empty()) {
    animations_->runTimeline(bubble_->animOut);
  }
  if (!asksForDrop(*GuideMgr::getSingleton())) return true;
  closeAndGoOn();
  return false;
}

void GuideUI::completedAnimationSequenceNamed(std::string_view name) {
  // The end of the opening animation is reported here too, so the name decides whether to close.
  if (name == bubble_->animOut) closeAndGoOn();
}

bool GuideUI::onAssignCCBMemberVariable(engine::Ref*, std::string_view name, engine::Node* node) {
  return MemberBinder(name, node)
      .bind("Tip", tip_)
      .in({"guide_battle.ccbi", "guide_task.ccbi"})
      .bind("BtnOK", btnOK)
      .bound();
}

engine::ControlCallback GuideUI::onResolveCCBCCControlSelector(engine::Ref*, std::string_view name) {
  return CallbackResolver(this, name).on("menuOKCallback", &GuideUI::menuOKCallback).resolved();
}
