// The order in which one exchange pass leaves a sequence:
//   for i from the first to the last but one:
//     for j after i: if item j is better than item i, exchange i and j.
// computed without exchanging, in O(n log n).
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// An item's key as one number of two words, High the more significant; the
// smaller key is the better one.
struct tPassKey {
  uint64_t High = 0;
  uint64_t Low = 0;
};

// keys[i] is the key of the item at place i. Returns the old place of the
// item that ends at each place.
std::vector<size_t> ExchangePassOrder(const std::vector<tPassKey>& keys);
