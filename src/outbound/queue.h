// The queue: one entry per destination node, in order of creation until it
// is sorted. Entries are kept in a vector (their places are the list order)
// with an index by address beside it, so finding an entry never walks the
// list. The cursor is the place of the entry touched last.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "config/address.h"
#include "outbound/file_stamp.h"

// The places of the queue's entries by address key: open addressing in one
// array, so that finding the entry of an address is one or two reads. The
// entries are met in the order of the directory listings, which is no
// order at all, so nearly every lookup of another node misses the cache:
// slots of 16 bytes keep the array small. Places are below 2^32.
class tQueueIndex {
 public:
  // The place of key, inserted (as 0) when it is not there yet.
  uint32_t& operator[](uint64_t key);
  // Null when key is not there.
  const uint32_t* Find(uint64_t key) const;
  // The place of key when it is there (found true); else key is inserted
  // with place (found false). One probe either way.
  uint32_t FindOrInsert(uint64_t key, uint32_t place, bool& found);
  void Clear();
  // Room for count keys without growing.
  void Reserve(size_t count);

 private:
  struct tSlot {
    uint64_t Key = 0;
    uint32_t Place = 0;
    bool Used = false;
  };
  size_t SlotOf(uint64_t key) const;
  // At most 70 % of the slots used.
  static bool RoomFor(size_t count, size_t slots) { return count * 10 <= slots * 7; }
  void Rehash(size_t slots);

  std::vector<tSlot> Slots;  // a power of two in size, or empty
  size_t Count = 0;
};

enum tMailKind { mkNetMail = 0, mkArcMail = 1, mkFile = 2, mkTic = 3, mkRequest = 4 };

// Everything of an entry but its place in the list (the payload).
struct tQueueEntry {
  tAddress Address;
  uint16_t OldestDay = 0;
  uint16_t OldestMonth = 0;
  uint16_t OldestYear = 0;
  uint16_t OldestHour = 0;
  uint16_t OldestMinute = 0;
  uint16_t OldestSecond = 0;
  int64_t NetMailSize = 0;
  uint32_t NetMailCount = 0;
  int64_t ArcMailSize = 0;
  uint32_t ArcMailCount = 0;
  int64_t FilesSize = 0;
  uint32_t FilesCount = 0;
  std::string Flags = "        ";  // exactly 8 characters

  int64_t TotalSize() const { return NetMailSize + ArcMailSize + FilesSize; }
  // The six Oldest fields as one record.
  tStampParts Oldest() const {
    return {OldestYear, OldestMonth, OldestDay,
            OldestHour, OldestMinute, OldestSecond};
  }
  void SetOldest(const tStampParts& when) {
    OldestYear = when.Year;
    OldestMonth = when.Month;
    OldestDay = when.Day;
    OldestHour = when.Hour;
    OldestMinute = when.Minute;
    OldestSecond = when.Second;
  }
};

struct tQueueTotals {
  int64_t TotalSize = 0;
  int64_t NetMailSize = 0;
  int64_t ArcMailSize = 0;
  int64_t FilesSize = 0;
  // Sums over the entries: wider than an entry's counts.
  uint64_t TotalCount = 0;
  uint64_t NetMailCount = 0;
  uint64_t ArcMailCount = 0;
  uint64_t FilesCount = 0;
};

constexpr size_t NoEntry = static_cast<size_t>(-1);

// The process-wide queue; ResetQueue gives a fresh, empty one.
struct tQueue {
  std::vector<tQueueEntry> Entries;   // list order
  tQueueIndex Index;                  // address key -> place
  size_t Cursor = NoEntry;            // none while the queue is empty
  tQueueTotals Totals;

  uint32_t Count() const { return static_cast<uint32_t>(Entries.size()); }
  bool HasCursor() const { return Cursor < Entries.size(); }
  tQueueEntry& Current() { return Entries[Cursor]; }
  // Cursor moves used by the template engine and the sort.
  void First() { Cursor = Entries.empty() ? NoEntry : 0; }
  bool HasNext() const { return Cursor + 1 < Entries.size(); }
  void Next() { if (HasNext()) ++Cursor; }
};

tQueue& Queue();
void ResetQueue();

// The index's key of an address; keys are in address order.
inline uint64_t AddressKey(const tAddress& a) {
  return (static_cast<uint64_t>(a.Zone) << 48) |
         (static_cast<uint64_t>(a.Net) << 32) |
         (static_cast<uint64_t>(a.Node) << 16) | a.Point;
}

void InitQueue();
// Makes the entry of address the current one; a new entry is appended, its
// oldest date-time the present local time.
void LocateEntry(const tAddress& address);
// Counts one item of kind for address. Its stamp joins the oldest date-time
// (except for mkFile) and the first letter of flagText sets a flag.
void AddMail(const tAddress& address, tMailKind kind, int64_t size,
             uint32_t stamp, const std::string& flagText);
// The entry of address, with the flag of flagText but no item.
void MarkNode(const tAddress& address, const std::string& flagText);
// MarkNode, and stamp joins the oldest date-time.
void MarkNodeDated(const tAddress& address, uint32_t stamp,
                   const std::string& flagText);
// The current entry's oldest date-time becomes that of stamp when stamp is
// older and a calendar date-time.
void UpdateOldestDate(uint32_t stamp);
// Sets the flag of flagText's first letter on the current entry.
void ApplyFlagLetter(const std::string& flagText);
// Releases the entries; the totals stay.
void FreeQueue();

// Number of queue entries, read by the template engine.
inline uint32_t QueueCount() { return Queue().Count(); }
