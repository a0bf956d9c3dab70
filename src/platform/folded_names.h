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
// their folded form, built at the first lookup.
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
    uint32_t first = 0;
    for (size_t slot = FoldedNameHash(name) & mask; Slots[slot] != 0; slot = (slot + 1) & mask) {
      const std::string_view candidate = nameAt(Slots[slot] - 1);
      if (candidate == name) return Slots[slot] - 1;
      if ((first == 0 || Slots[slot] < first) && EqualIgnoringCase(candidate, name)) first = Slots[slot];
    }
    return first == 0 ? count : first - 1;
  }

 private:
  template <class tNameAt>
  void Build(size_t count, tNameAt nameAt) {
    size_t size = 16;
    while (size < count * 2) size *= 2;
    Slots.assign(size, 0);
    for (size_t i = 0; i < count; ++i) {
      size_t slot = FoldedNameHash(nameAt(i)) & (size - 1);
      while (Slots[slot] != 0) slot = (slot + 1) & (size - 1);
      Slots[slot] = static_cast<uint32_t>(i + 1);
    }
  }

  std::vector<uint32_t> Slots;  // places + 1, 0 for a free slot
};
