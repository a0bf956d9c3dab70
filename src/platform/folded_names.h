// Names matched without regard to ASCII letter case, as the systems the
// program was written for match them: the name spelt exactly, else the
// first in list order that equals it without regard to case.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

// Eight bytes at a time, the last eight of a longer name overlapping the
// word before; the hash only has to be the same for names that are equal
// without regard to case. Inline: every name of a listing is hashed.
inline uint32_t FoldedNameHash(std::string_view name) {
  constexpr uint64_t eachByte = 0x0101010101010101ull;
  // Bit 0x20 of every byte cleared: a to z become A to Z. So do some pairs
  // of other bytes ("@" and "`", "0" and 0x10 ...), which only makes names
  // that differ in them share a hash.
  const auto folded = [](uint64_t word) { return word & ~(0x20 * eachByte); };
  const auto mixed = [](uint64_t hash, uint64_t word) { return (hash ^ word) * 0x9E3779B97F4A7C15ull; };
  const size_t size = name.size();
  uint64_t hash = mixed(0x243F6A8885A308D3ull, size);
  uint64_t word = 0;
  if (size < 8) {
    for (size_t i = 0; i < size; ++i)
      word |= static_cast<uint64_t>(static_cast<unsigned char>(name[i])) << (8 * i);
    hash = mixed(hash, folded(word));
  } else {
    size_t i = 0;
    for (; i + 8 <= size; i += 8) {
      std::memcpy(&word, name.data() + i, 8);
      hash = mixed(hash, folded(word));
    }
    if (i < size) {
      std::memcpy(&word, name.data() + size - 8, 8);
      hash = mixed(hash, folded(word));
    }
  }
  hash ^= hash >> 29;
  hash *= 0xBF58476D1CE4E5B9ull;
  return static_cast<uint32_t>(hash ^ (hash >> 32));
}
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
