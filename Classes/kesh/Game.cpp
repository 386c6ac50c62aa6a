/*
 * Each accessor asks its class anew and dereferences the pointer unchecked, so the singleton must
 * exist by the time of the call.
 */
#include "kesh/Game.h"

#include "kesh/net/HttpClient.h"
#include "kesh/shell/GuideMgr.h"
#include "kesh/state/LogicInfo.h"
#include "kesh/world/PlayerScene.h"

namespace kesh {

LogicInfo& state() { return *LogicInfo::getSingleton(); }
PlayerScene& scene() { return *PlayerScene::getSingleton(); }
HttpClient& server() { return *HttpClient::getSingleton(); }
GuideMgr& tutorial() { return *GuideMgr::getSingleton(); }

}  // namespace kesh
