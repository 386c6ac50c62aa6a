/*
 * Turns table rows into running effects and holds them until they are released. newAniObj looks up
 * the row by name, build picks the class for its kind, and the result joins the live list, still
 * hidden. From then on onIdle has to be called regularly, since it drives both the effects and the
 * actions of the sped-up ones. Every removal goes through releaseIf, which detaches the display
 * node before the reference is dropped.
 */
#include "kesh/effects/AniObjMgr.h"

#include <algorithm>
#include <utility>

#include "engine/core/Singleton.h"
#include "helpers/TextHelpers.h"
#include "kesh/effects/AniObj_Down.h"
#include "kesh/effects/AniObj_Flash.h"
#include "kesh/effects/AniObj_FlyingFont.h"
#include "kesh/effects/AniObj_FlyingFont2.h"
#include "kesh/effects/AniObj_Move.h"
#include "kesh/effects/AniObj_WaitFadeOut.h"

namespace kesh {
namespace {

constexpr float fromPercent(int percent) { return static_cast<float>(percent) / 100; }

// Passes null through, so that the play methods can return whatever newAniObj gave.
AniObj* started(AniObj* effect) {
  if (effect) effect->start();
  return effect;
}

}  // namespace

AniObjMgr* AniObjMgr::getSingleton() {
  static engine::Singleton<AniObjMgr> instance;
  return &instance.get([] { return new AniObjMgr; });
}

void AniObjMgr::onLoadEnd() {
  for (int row = 1; row < getHeight(); ++row) {
    _AniObjInfo info{.kind = kindNamed(get("type", row)),
                     .texts = {std::string(get("str_param1", row)), std::string(get("str_param2", row))}};
    int column = 0;
    // The column number is raised before use, so the names run from "int_param1" to "int_param7".
    for (int& number : info.numbers) number = getInt(formatString("int_param%d", ++column), row);
    rows_.try_emplace(std::string(get("name", row)), std::move(info));
  }
}

AniObjMgr::Kind AniObjMgr::kindNamed(std::string_view keyword) {
  static constexpr std::pair<std::string_view, Kind> kKeywords[] = {
      {"flyingfont", Kind::FlyingFont},
      {"waitfadeout", Kind::WaitFadeOut},
      {"down", Kind::Down},
      {"move", Kind::Move},
      {"flyingfont2", Kind::FlyingFont2},
      {"flash", Kind::Flash},
  };
  for (const auto& [name, kind] : kKeywords) {
    if (name == keyword) return kind;
  }
  // An empty or unknown keyword makes a plain frame animation.
  return Kind::Normal;
}

AniObj* AniObjMgr::build(const _AniObjInfo& row, const AniMove* move) {
  const auto& [text1, text2] = row.texts;
  const auto& [p1, p2, p3, p4, p5, p6, p7] = row.numbers;
  // Kinds without frames read the same columns in another way: for FlyingFont p1 is a duration in
  // milliseconds and p2 the rise.
  const FrameStrip frames{text1, p1, toSeconds(p2)};
  switch (row.kind) {
    case Kind::Normal:
      return AniObj_Normal::create(frames, fromPercent(p3));
    case Kind::Flash:
      return AniObj_Flash::create(frames, fromPercent(p3), toSeconds(p4));
    case Kind::FlyingFont:
      return AniObj_FlyingFont::create(text1, p1, p2);
    case Kind::FlyingFont2:
      return AniObj_FlyingFont2::create(p1, p2);
    case Kind::WaitFadeOut:
      return AniObj_WaitFadeOut::create(text1, p1, p2, p3);
    case Kind::Down:
      return AniObj_Down::create(frames, FrameStrip{text2, p3, toSeconds(p4)},
                                 AniObj_Down::Fall{p5, toSeconds(p6), p7});
    case Kind::Move:
      return move ? AniObj_Move::create(frames, *move) : nullptr;
  }
  return nullptr;
}

AniObj* AniObjMgr::newAniObj(engine::Node* parent, std::string_view name, bool autoRelease, bool loop, float life,
                             int z, bool useSpeedUp, const AniMove* move) {
  const auto row = rows_.find(name);
  if (!parent || row == rows_.end()) return nullptr;

  if (AniObj* playing = loop ? findAniObj(parent, name) : nullptr) {
    // A negative life counts as 0 before the addition. A life of 5 extended by 3 becomes 8, and
    // one of -1 becomes 3, not 2.
    if (life > 0) playing->life = std::max(playing->life, 0.0f) + life;
    return playing;
  }

  AniObj* effect = build(row->second, move);
  if (!effect) return nullptr;
  // Has to precede start(), where an effect such as AniObj_Down runs its actions on the display
  // node.
  if (useSpeedUp) effect->display().setActionManager(&speedUp_);
  effect->setParent(*parent, z);
  effect->name = name;
  effect->autoRelease = autoRelease;
  effect->loop = loop;
  effect->life = life;
  // The list holds a reference, and the caller gets a bare pointer. Whoever keeps it beyond the
  // release needs a reference of its own.
  return live_.emplace_back(effect);
}

AniObj* AniObjMgr::playOnce(engine::Node* parent, std::string_view name) { return started(newAniObj(parent, name)); }

AniObj* AniObjMgr::playLooped(engine::Node* parent, std::string_view name, float life) {
  // A looping effect that is already playing comes back here and is started again, so start() has
  // to ignore a second call.
  return started(newAniObj(parent, name, true, true, life));
}

template <typename Predicate>
void AniObjMgr::releaseIf(Predicate isDue) {
  // The predicate runs exactly once for each effect, which onIdle relies on to advance it. It must
  // not add or release effects, because the list is being walked.
  std::erase_if(live_, [&](AniObj* effect) {
    if (!isDue(*effect)) return false;
    effect->releaseImp();
    return true;
  });
}

void AniObjMgr::onIdle(float seconds) {
  // Comes first, so that an effect whose action ends in this step notices it in its own onIdle
  // below.
  speedUp_.update(seconds);
  releaseIf([seconds](AniObj& effect) {
    effect.onIdle(seconds);
    // An effect without autoRelease stays after its end, until releaseAllAni or cleanup takes it.
    return effect.autoRelease && effect.isFinish();
  });
}

AniObj* AniObjMgr::findAniObj(const engine::Node* parent, std::string_view name) const {
  const auto found = std::ranges::find_if(
      live_, [&](const AniObj* effect) { return effect->getParent() == parent && effect->name == name; });
  return found != live_.end() ? *found : nullptr;
}

void AniObjMgr::releaseAllAni(const engine::Node* parent) {
  releaseIf([parent](const AniObj& effect) { return effect.getParent() == parent; });
}

void AniObjMgr::cleanup() {
  releaseIf([](const AniObj&) { return true; });
}

}  // namespace kesh
