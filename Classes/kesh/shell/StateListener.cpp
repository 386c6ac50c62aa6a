/*
 * Registers the object itself with the game state and takes it off again.
 */
#include "kesh/shell/StateListener.h"

#include "kesh/state/LogicInfo.h"

namespace kesh {

void StateListener::startListening() { LogicInfo::getSingleton()->addListener(this); }

void StateListener::stopListening() { LogicInfo::getSingleton()->removeListener(this); }

}  // namespace kesh
