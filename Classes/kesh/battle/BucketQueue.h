#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace kesh {

/// A priority queue of small numbers under small keys: the least key first, equal keys in order of arrival.
/// Each item may be queued once between two resets. It allocates only when it has to grow.
class BucketQueue {
 public:
  /// Empties the queue and makes room for the items below itemCount and the keys below keyCount.
  void reset(int itemCount, int keyCount) {
    next_.resize(itemCount);
    if (buckets_.size() < static_cast<std::size_t>(keyCount)) buckets_.resize(keyCount);
    filled_.assign(keyCount / kBits + 1, 0);
    firstWord_ = filled_.size();
    size_ = 0;
  }

  bool empty() const { return size_ == 0; }

  void push(int item, uint32_t key) {
    const std::size_t word = key / kBits;
    const uint32_t bit = 1u << key % kBits;
    Bucket& bucket = buckets_[key];
    (filled_[word] & bit ? next_[bucket.last] : bucket.first) = item;
    bucket.last = item;
    filled_[word] |= bit;
    if (word < firstWord_) firstWord_ = word;
    ++size_;
  }

  /// The queue must not be empty.
  int pop() {
    while (filled_[firstWord_] == 0) ++firstWord_;
    uint32_t& word = filled_[firstWord_];
    Bucket& bucket = buckets_[firstWord_ * kBits + std::countr_zero(word)];
    const int item = bucket.first;
    if (item == bucket.last) {
      word &= word - 1;
    } else {
      bucket.first = next_[item];
    }
    --size_;
    return item;
  }

 private:
  static constexpr uint32_t kBits = 32;

  /// A chain of items through next_; meaningful only while its bit in filled_ is set.
  struct Bucket {
    int first = 0;
    int last = 0;
  };

  std::vector<Bucket> buckets_;
  std::vector<int> next_;
  std::vector<uint32_t> filled_;
  std::size_t firstWord_ = 0;  ///< No word of filled_ before this one has a bit set.
  std::size_t size_ = 0;
};

}  // namespace kesh
