#pragma once

#include <array>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "kesh/data/BaseCSV.h"
#include "kesh/effects/ActionManager_SpeedUp.h"
#include "kesh/effects/AniObj.h"

namespace kesh {

struct AniMove;

/// The table of effect animations, and the owner of those that are playing.
class AniObjMgr : public BaseCSV {
 public:
  static AniObjMgr* getSingleton();

  /// Attaches the named effect to the parent, hidden until it is started. Null without a parent or a row.
  /// With `loop`, an effect of that name which the parent already has is returned instead, `life` seconds longer.
  /// A "move" row needs its way.
  AniObj* newAniObj(engine::Node* parent, std::string_view name, bool autoRelease = true, bool loop = false,
                    float life = -1, int z = 0, bool useSpeedUp = false, const AniMove* move = nullptr);
  /// Makes the effect and starts it. It is released when it has ended.
  AniObj* playOnce(engine::Node* parent, std::string_view name);
  AniObj* playLooped(engine::Node* parent, std::string_view name, float life);

  /// Advances every effect, and releases the automatic ones that have finished.
  void onIdle(float seconds);
  AniObj* findAniObj(const engine::Node* parent, std::string_view name) const;
  void releaseAllAni(const engine::Node* parent);
  void cleanup();

 protected:
  /// Adds the rows whose names are new; those read earlier stay.
  void onLoadEnd() override;

 private:
  enum class Kind { Normal, FlyingFont, WaitFadeOut, Down, Move, FlyingFont2, Flash };

  struct _AniObjInfo {
    Kind kind = Kind::Normal;
    std::array<std::string, 2> texts;
    std::array<int, 7> numbers{};
  };

  AniObjMgr() = default;

  static Kind kindNamed(std::string_view keyword);
  static AniObj* build(const _AniObjInfo& row, const AniMove* move);
  template <typename Predicate>
  void releaseIf(Predicate isDue);

  std::map<std::string, _AniObjInfo, std::less<>> rows_;
  std::vector<engine::RefPtr<AniObj>> live_;
  ActionManager_SpeedUp speedUp_;
};

}  // namespace kesh
