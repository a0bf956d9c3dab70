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
//
// The run is never turned item by item. It is kept as a ring with a start:
// turning moves the start, and an item joining the end goes in just before
// the start. Where each item goes in is known from the counts alone, so the
// ring's final arrangement is found afterwards, the last item first: an item
// that went in at position p of the ring of its time ends in the p-th slot
// not taken by the items that came after it.
#include "outbound/exchange_order.h"

namespace {

struct tKeyedPlace {
  uint64_t High;
  uint64_t Low;
  size_t Place;
};

bool SameKey(const tKeyedPlace& a, const tKeyedPlace& b) {
  return a.High == b.High && a.Low == b.Low;
}

// Byte number digit of the key, 0 the least significant of Low: the byte
// at shift in the word that an item's member word names.
struct tDigit {
  explicit tDigit(unsigned digit)
      : Word(digit < 8 ? &tKeyedPlace::Low : &tKeyedPlace::High), Shift(8 * (digit % 8)) {}
  uint8_t operator()(const tKeyedPlace& item) const {
    return static_cast<uint8_t>(item.*Word >> Shift);
  }
  uint64_t tKeyedPlace::*Word;
  unsigned Shift;
};

// Best key first; within a key in place order. A radix sort, least
// significant byte first and stable, so that items of one key keep their
// place order; bytes in which all keys agree are skipped.
void SortByKey(std::vector<tKeyedPlace>& items) {
  if (items.size() < 2) return;
  uint64_t highDiffers = 0, lowDiffers = 0;
  for (const tKeyedPlace& item : items) {
    highDiffers |= item.High ^ items[0].High;
    lowDiffers |= item.Low ^ items[0].Low;
  }
  std::vector<tKeyedPlace> spare(items.size());
  for (unsigned digit = 0; digit < 16; ++digit) {
    const uint64_t differs = digit < 8 ? lowDiffers : highDiffers;
    if (((differs >> (8 * (digit % 8))) & 0xFF) == 0) continue;
    const tDigit digitOf(digit);
    size_t starts[256] = {};
    for (const tKeyedPlace& item : items) ++starts[digitOf(item)];
    size_t start = 0;
    for (size_t& bucket : starts) {
      const size_t count = bucket;
      bucket = start;
      start += count;
    }
    for (const tKeyedPlace& item : items) spare[starts[digitOf(item)]++] = item;
    items.swap(spare);
  }
}

size_t LowestBit(size_t i) { return i & (~i + 1); }

class tPlaceCounter {
 public:
  explicit tPlaceCounter(size_t size) : Tree(size + 1, 0) {}
  void Add(size_t place) {
    const size_t size = Tree.size();
    for (size_t i = place + 1; i < size; i += LowestBit(i)) ++Tree[i];
  }
  // Places below end that have been added.
  size_t CountBelow(size_t end) const {
    size_t count = 0;
    for (size_t i = end; i > 0; i -= LowestBit(i)) count += Tree[i];
    return count;
  }

 private:
  std::vector<size_t> Tree;
};

// The free slots of a ring, as a Fenwick tree of counts.
class tFreeSlots {
 public:
  void Reset(size_t size) {
    Tree.assign(size + 1, 1);
    Tree[0] = 0;
    for (size_t i = 1; i <= size; ++i) {
      const size_t parent = i + LowestBit(i);
      if (parent <= size) Tree[parent] += Tree[i];
    }
    Top = 1;
    while (Top * 2 <= size) Top *= 2;
  }
  // Takes the free slot that has rank free slots before it.
  size_t Take(size_t rank) {
    const size_t size = Tree.size();
    size_t slot = 0;
    for (size_t step = Top; step > 0; step /= 2)
      if (slot + step < size && Tree[slot + step] <= rank) {
        slot += step;
        rank -= Tree[slot];
      }
    for (size_t i = slot + 1; i < size; i += LowestBit(i)) --Tree[i];
    return slot;
  }

 private:
  std::vector<size_t> Tree;
  size_t Top = 1;
};

struct tRunScratch {
  std::vector<size_t> Positions;
  tFreeSlots Slots;
};

// The items byKey[first, end) of one key, more than one, into
// order[first, end); better is the count of better places so far, which are
// exactly the items before first.
void OrderRun(const std::vector<tKeyedPlace>& byKey, size_t first, size_t end,
              const tPlaceCounter& better, tRunScratch& scratch,
              std::vector<size_t>& order) {
  const size_t size = end - first;
  std::vector<size_t>& positions = scratch.Positions;
  positions.resize(size);
  positions[0] = 0;
  size_t start = 0;
  size_t betterBefore = better.CountBelow(byKey[first].Place);
  for (size_t k = 1; k < size; ++k) {
    const size_t betterBelow = better.CountBelow(byKey[first + k].Place);
    start = (start + (betterBelow - betterBefore)) % k;
    positions[k] = start++;
    betterBefore = betterBelow;
  }
  start = (start + (first - betterBefore)) % size;
  scratch.Slots.Reset(size);
  for (size_t k = size; k-- > 0;) {
    const size_t slot = scratch.Slots.Take(positions[k]);
    order[first + (slot + size - start) % size] = byKey[first + k].Place;
  }
}

}  // namespace

std::vector<size_t> ExchangePassOrder(const std::vector<tPassKey>& keys) {
  const size_t count = keys.size();
  std::vector<tKeyedPlace> byKey(count);
  for (size_t i = 0; i < count; ++i) byKey[i] = {keys[i].High, keys[i].Low, i};
  SortByKey(byKey);

  std::vector<size_t> order(count);
  for (size_t k = 0; k < count; ++k) order[k] = byKey[k].Place;
  bool ties = false;
  for (size_t k = 1; k < count && !ties; ++k) ties = SameKey(byKey[k - 1], byKey[k]);
  if (!ties) return order;

  tPlaceCounter betterPlaces(count);
  tRunScratch scratch;
  size_t first = 0;
  while (first < count) {
    size_t end = first + 1;
    while (end < count && SameKey(byKey[end - 1], byKey[end])) ++end;
    if (end - first > 1) OrderRun(byKey, first, end, betterPlaces, scratch, order);
    for (size_t k = first; k < end; ++k) betterPlaces.Add(byKey[k].Place);
    first = end;
  }
  return order;
}
