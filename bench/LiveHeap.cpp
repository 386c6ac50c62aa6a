/*
 * Replaces the global new and delete, putting a header with the requested size before each block,
 * so that delete takes off the running total just what new added.
 */
#include "LiveHeap.h"

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>

namespace {

// Aligned to the maximum so that the block right behind it is too.
struct alignas(std::max_align_t) Header {
  std::int64_t size;
};

std::atomic<std::int64_t> liveBytes;

}  // namespace

std::int64_t liveHeapBytes() { return liveBytes; }

// The array and non-throwing forms call these.

void* operator new(std::size_t size) {
  auto* header = static_cast<Header*>(std::malloc(sizeof(Header) + size));
  if (!header) throw std::bad_alloc();
  liveBytes += header->size = static_cast<std::int64_t>(size);
  return header + 1;
}

void operator delete(void* block) noexcept {
  if (!block) return;
  Header* header = static_cast<Header*>(block) - 1;
  liveBytes -= header->size;
  std::free(header);
}

void operator delete(void* block, std::size_t) noexcept { operator delete(block); }
