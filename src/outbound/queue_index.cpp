#include "outbound/queue_index.h"

// The multiplier spreads keys that differ in their low bits (points, nodes)
// over the high bits that pick the slot.
size_t tQueueIndex::SlotOf(uint64_t key) const {
  const size_t mask = Slots.size() - 1;
  size_t slot = static_cast<size_t>((key * 0x9E3779B97F4A7C15ull) >> 32) & mask;
  while (Slots[slot].Used && Slots[slot].Key != key) slot = (slot + 1) & mask;
  return slot;
}

void tQueueIndex::Grow() {
  std::vector<tSlot> old = std::move(Slots);
  Slots.assign(old.empty() ? 64 : old.size() * 2, tSlot());
  for (const tSlot& s : old)
    if (s.Used) Slots[SlotOf(s.Key)] = s;
}

size_t& tQueueIndex::operator[](uint64_t key) {
  if ((Count + 1) * 10 > Slots.size() * 7) Grow();
  tSlot& slot = Slots[SlotOf(key)];
  if (!slot.Used) {
    slot.Used = true;
    slot.Key = key;
    slot.Place = 0;
    ++Count;
  }
  return slot.Place;
}

const size_t* tQueueIndex::Find(uint64_t key) const {
  if (Slots.empty()) return nullptr;
  const tSlot& slot = Slots[SlotOf(key)];
  return slot.Used ? &slot.Place : nullptr;
}

void tQueueIndex::Clear() {
  Slots.clear();
  Count = 0;
}
