#pragma once

#include <map>
#include <string>

namespace kesh {

/// The sprite sheets that units have asked for, so that each is loaded once however many units use it.
class SceneResMgr {
 public:
  static SceneResMgr* getSingleton();

  void loadRes(const std::string& name);
  /// Changes nothing: a sheet stays loaded until clearRes.
  void freeRes(const std::string& name);
  void clearRes();

 private:
  std::map<std::string, int> refCounts_;
};

}  // namespace kesh
