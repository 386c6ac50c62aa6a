#pragma once

#include <cstdint>

/// The bytes that `new` was asked for and that are not deleted yet, on all threads. Unlike the allocator's own totals
/// it does not depend on where the blocks happen to lie.
std::int64_t liveHeapBytes();
