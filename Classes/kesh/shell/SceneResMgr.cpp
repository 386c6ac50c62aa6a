/*
 * Passes a sheet name to the image manager on its first request and merely counts later ones;
 * clearRes unloads every counted name, so the next request loads afresh.
 */
#include "kesh/shell/SceneResMgr.h"

#include "engine/core/Singleton.h"
#include "kesh/shell/ImgMgr.h"

namespace kesh {

SceneResMgr* SceneResMgr::getSingleton() {
  static engine::Singleton<SceneResMgr> instance;
  return &instance.get([] { return new SceneResMgr; });
}

void SceneResMgr::loadRes(const std::string& name) {
  if (++refCounts_[name] == 1) ImgMgr::getSingleton()->addSpriteFrames(name);
}

void SceneResMgr::freeRes(const std::string&) {}

void SceneResMgr::clearRes() {
  for (const auto& [name, count] : refCounts_) ImgMgr::getSingleton()->removeRes(name);
  refCounts_.clear();
}

}  // namespace kesh
