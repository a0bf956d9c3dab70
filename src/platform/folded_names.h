// Names matched without regard to ASCII letter case, as the systems the
// program was written for match them: the name spelt exactly, else the
// first in list order that equals it without regard to case.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

uint32_t FoldedNameHash(std::string_view name);
bool EqualIgnoringCase(std::string_view a, std::string_view b);

// An open-addressing table of the places of a list's names by the hash of
// their folded form, built at the first lookup. In a large directory the
// names lie far apart in memory and every one read is a cache miss: each
// slot therefore holds, beside the place, as many bits of the hash as the
// place leaves free, and a lookup reads only the names whose slots carry
// the bits of its own hash. The table is kept small for the same reason.
class tFoldedNameIndex {
 public:
  // The next lookup builds the table again.
  void Clear() { Slots.clear(); }

  // The place of name among the count names of the list, nameAt(i) being
  // the i-th; count when there is none.
  template <class tNameAt>
  size_t Find(std::string_view name, size_t count, tNameAt nameAt) {
    if (Slots.empty()) Build(count, nameAt);
    const size_t mask = Slots.size() - 1;
    const uint32_t hash = FoldedNameHash(name);
    const uint32_t tag = hash & ~PlaceMask;
    uint32_t first = 0;
    for (size_t slot = hash & mask; Slots[slot] != 0; slot = (slot + 1) & mask) {
      if ((Slots[slot] & ~PlaceMask) != tag) continue;
      const uint32_t placed = Slots[slot] & PlaceMask;
      const std::string_view candidate = nameAt(placed - 1);
      if (candidate == name) return placed - 1;
      if ((first == 0 || placed < first) && EqualIgnoringCase(candidate, name)) first = placed;
    }
    return first == 0 ? count : first - 1;
  }

 private:
  template <class tNameAt>
  void Build(size_t count, tNameAt nameAt) {
    // The places + 1 take the low bits, up to the highest bit of count.
    PlaceMask = 1;
    while (PlaceMask < count && PlaceMask != 0xFFFFFFFFu) PlaceMask = PlaceMask * 2 + 1;
    // At most two thirds of the slots are used.
    size_t size = 16;
    while (size * 2 < count * 3) size *= 2;
    Slots.assign(size, 0);
    for (size_t i = 0; i < count; ++i) {
      const uint32_t hash = FoldedNameHash(nameAt(i));
      size_t slot = hash & (size - 1);
      while (Slots[slot] != 0) slot = (slot + 1) & (size - 1);
      Slots[slot] = (hash & ~PlaceMask) | static_cast<uint32_t>(i + 1);
    }
  }

  // A slot holds the bits of the hash above PlaceMask and the place + 1
  // in those of PlaceMask; 0 for a free slot.
  std::vector<uint32_t> Slots;
  uint32_t PlaceMask = 0xFFFFFFFFu;
};
