// The order in which one exchange pass leaves a sequence:
//   for i from the first to the last but one:
//     for j after i: if item j is better than item i, exchange i and j.
// computed without exchanging, in O(n log n).
#pragma once

#include <cstddef>
#include <functional>
#include <vector>

// Better(x, y): item x has a strictly better key than item y (a strict weak
// order). Returns the old place of the item that ends at each place.
std::vector<size_t> ExchangePassOrder(
    size_t count, const std::function<bool(size_t, size_t)>& better);
