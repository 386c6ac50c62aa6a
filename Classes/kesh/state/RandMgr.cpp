/*
 * Draws numbers from two separate sources, a stepped battle counter and a server-sent list read as
 * a ring.
 */
#include "kesh/state/RandMgr.h"

#include <algorithm>
#include <iterator>

#include "engine/core/Singleton.h"
#include "helpers/Json.h"
#include "helpers/TextHelpers.h"
#include "kesh/state/FightScoreInfo.h"

namespace kesh {
namespace {

constexpr std::uint32_t kWarStep = 21;

}  // namespace

RandMgr* RandMgr::getSingleton() {
  static engine::Singleton<RandMgr> instance;
  return &instance.get([] { return new RandMgr; });
}

void RandMgr::initRandWar() {
  warRand_ = kBattleVersion;
  warStep_ = kWarStep;
}

// Steps even for an n of 0 or less, so such a call shifts the later rolls too.
int RandMgr::randWar(int n) {
  warRand_ += warStep_;
  return n > 0 ? static_cast<int>(warRand_ % n) : 0;
}

void RandMgr::init(const Json::Value& reply) {
  randList.clear();
  randcur = getInt(reply, "randcur");
  // The reply's own size caps an oversized "max".
  const int count = std::min(getInt(reply, "max"), static_cast<int>(reply.size()));
  for (int i = 0; i < count; ++i) randList.push_back(getInt(reply, formatString("n%d", i)));
}

// Moves on before reading: with randcur 0 and three numbers, the draws take entries 1, 2, 0.
int RandMgr::rand(int n) {
  const std::int64_t next = std::int64_t{randcur} + 1;
  randcur = next >= 0 && next < std::ssize(randList) ? static_cast<int>(next) : 0;
  return randList.empty() || n <= 0 ? 0 : randList[randcur] % n;
}

}  // namespace kesh
