// The places of the queue's entries by address key: open addressing in one
// array, so that finding the entry of an address is one or two reads.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class tQueueIndex {
 public:
  // The place of key, inserted (as 0) when it is not there yet.
  size_t& operator[](uint64_t key);
  // Null when key is not there.
  const size_t* Find(uint64_t key) const;
  void Clear();

 private:
  struct tSlot {
    uint64_t Key = 0;
    size_t Place = 0;
    bool Used = false;
  };
  size_t SlotOf(uint64_t key) const;
  void Grow();

  std::vector<tSlot> Slots;  // a power of two in size, or empty
  size_t Count = 0;
};
