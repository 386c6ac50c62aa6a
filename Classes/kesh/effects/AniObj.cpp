/*
 * Hides the display node on creation, and attaches it to a parent or detaches it again.
 */
#include "kesh/effects/AniObj.h"

namespace kesh {

AniObj::AniObj(engine::Node* display) : display_(display) { display_->setVisible(false); }

void AniObj::setParent(engine::Node& parent, int z) {
  parent_ = &parent;
  parent.addChild(display_, z);
}

void AniObj::releaseImp() { display_->removeFromParent(); }

}  // namespace kesh
