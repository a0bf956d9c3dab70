// Why this gives the exchange pass's order, ties included.
//
// The pass leaves the items in key order; only the order among equal keys
// needs working out. Take one key v and look only at the items whose key is
// v or better ("low" items); worse items never change how the low items
// move, since a low item is exchanged exactly when everything before it in
// the remaining sequence is worse than it, whatever those items are. Among
// the low items write V for an item of key v and L for a better one. Each
// round of the outer loop removes the first L of this pattern, and when the
// pattern starts with a run of V's followed by an L, the first V of that
// run is carried to the place of that L: the run turns by one, its first V
// becoming its last. When no L is left the V's end in their present order.
//
// So for key v, walking its items in place order: the run collected so far
// turns by the number of L's between the item before and the next one, and
// the next item joins the run at its end; the L's after the last item turn
// it once more. Counting the L's between two places is a prefix count over
// the places of better keys, kept in a Fenwick tree while the keys are
// taken best first.
#include "outbound/exchange_order.h"

#include <algorithm>
#include <deque>
#include <numeric>

namespace {

class tPlaceCounter {
 public:
  explicit tPlaceCounter(size_t size) : Tree(size + 1, 0) {}
  void Add(size_t place) {
    for (size_t i = place + 1; i < Tree.size(); i += i & (~i + 1)) ++Tree[i];
  }
  // Places below end that have been added.
  size_t CountBelow(size_t end) const {
    size_t count = 0;
    for (size_t i = end; i > 0; i -= i & (~i + 1)) count += Tree[i];
    return count;
  }
  size_t CountBetween(size_t first, size_t end) const {
    return end > first ? CountBelow(end) - CountBelow(first) : 0;
  }

 private:
  std::vector<size_t> Tree;
};

// The first item goes to the end, turns times.
void Turn(std::deque<size_t>& run, size_t turns) {
  const size_t steps = turns % run.size();
  if (steps <= run.size() / 2) {
    for (size_t i = 0; i < steps; ++i) {
      run.push_back(run.front());
      run.pop_front();
    }
  } else {
    for (size_t i = steps; i < run.size(); ++i) {
      run.push_front(run.back());
      run.pop_back();
    }
  }
}

}  // namespace

std::vector<size_t> ExchangePassOrder(
    size_t count, const std::function<bool(size_t, size_t)>& better) {
  // Best key first; within a key in place order.
  std::vector<size_t> byKey(count);
  std::iota(byKey.begin(), byKey.end(), size_t{0});
  std::stable_sort(byKey.begin(), byKey.end(), better);

  std::vector<size_t> order;
  order.reserve(count);
  tPlaceCounter betterPlaces(count);
  size_t first = 0;
  while (first < count) {
    size_t end = first + 1;
    while (end < count && !better(byKey[end - 1], byKey[end])) ++end;

    std::deque<size_t> run{byKey[first]};
    for (size_t k = first + 1; k < end; ++k) {
      Turn(run, betterPlaces.CountBetween(byKey[k - 1] + 1, byKey[k]));
      run.push_back(byKey[k]);
    }
    Turn(run, betterPlaces.CountBetween(byKey[end - 1] + 1, count));
    order.insert(order.end(), run.begin(), run.end());

    for (size_t k = first; k < end; ++k) betterPlaces.Add(byKey[k]);
    first = end;
  }
  return order;
}
