#pragma once

#include <cstdlib>

namespace kesh {

/// A random number from 0 to bound - 1, for what a replay need not repeat. Battle rolls come from RandMgr.
inline int randomBelow(int bound) { return static_cast<int>(lrand48() % bound); }

}  // namespace kesh
