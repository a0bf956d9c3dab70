#include "platform/folded_names.h"

#include <cstring>

namespace {

char Folded(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

constexpr uint64_t EachByte = 0x0101010101010101ull;

// The eight bytes of word with bit 0x20 cleared: a to z become A to Z. So
// do some pairs of other bytes ("@" and "`", "0" and 0x10 ...), which only
// makes names that differ in them share a hash.
uint64_t FoldedWord(uint64_t word) { return word & ~(0x20 * EachByte); }

uint64_t Mixed(uint64_t hash, uint64_t word) { return (hash ^ word) * 0x9E3779B97F4A7C15ull; }

}  // namespace

// Eight bytes at a time, the last eight of a longer name overlapping the
// word before; the hash only has to be the same for names that are equal
// without regard to case.
uint32_t FoldedNameHash(std::string_view name) {
  const size_t size = name.size();
  uint64_t hash = Mixed(0x243F6A8885A308D3ull, size);
  uint64_t word = 0;
  if (size < 8) {
    for (size_t i = 0; i < size; ++i)
      word |= static_cast<uint64_t>(static_cast<unsigned char>(name[i])) << (8 * i);
    hash = Mixed(hash, FoldedWord(word));
  } else {
    size_t i = 0;
    for (; i + 8 <= size; i += 8) {
      std::memcpy(&word, name.data() + i, 8);
      hash = Mixed(hash, FoldedWord(word));
    }
    if (i < size) {
      std::memcpy(&word, name.data() + size - 8, 8);
      hash = Mixed(hash, FoldedWord(word));
    }
  }
  hash ^= hash >> 29;
  hash *= 0xBF58476D1CE4E5B9ull;
  return static_cast<uint32_t>(hash ^ (hash >> 32));
}

bool EqualIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (Folded(a[i]) != Folded(b[i])) return false;
  return true;
}
