#include "kesh/shell/SceneResMgr.h"

#include "kesh/shell/ImgMgr.h"

namespace kesh {

SceneResMgr* SceneResMgr::getSingleton() {
  static auto* instance = new SceneResMgr;
  return instance;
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
