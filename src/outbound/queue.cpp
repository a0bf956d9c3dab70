// The queue container: entries in list order, an index by address beside
// them, and the cursor on the entry touched last; booking items and flags
// to the entry of a node.
#include "outbound/queue.h"

#include "config/address.h"
#include "config/text.h"
#include "driver/log.h"
#include "driver/memory_guard.h"
#include "outbound/file_stamp.h"
#include "platform/platform.h"

// The multiplier spreads keys that differ in their low bits (points, nodes)
// over the high bits that pick the slot.
size_t tQueueIndex::SlotOf(uint64_t key) const {
  const size_t mask = Slots.size() - 1;
  size_t slot = static_cast<size_t>((key * 0x9E3779B97F4A7C15ull) >> 32) & mask;
  while (Slots[slot].Used && Slots[slot].Key != key) slot = (slot + 1) & mask;
  return slot;
}

void tQueueIndex::Rehash(size_t slots) {
  std::vector<tSlot> old = std::move(Slots);
  Slots.assign(slots, tSlot());
  for (const tSlot& s : old)
    if (s.Used) Slots[SlotOf(s.Key)] = s;
}

void tQueueIndex::Reserve(size_t count) {
  size_t slots = Slots.empty() ? 64 : Slots.size();
  while (!RoomFor(count, slots)) slots *= 2;
  if (slots != Slots.size()) Rehash(slots);
}

uint32_t& tQueueIndex::operator[](uint64_t key) {
  if (!RoomFor(Count + 1, Slots.size())) Rehash(Slots.empty() ? 64 : Slots.size() * 2);
  tSlot& slot = Slots[SlotOf(key)];
  if (!slot.Used) {
    slot.Used = true;
    slot.Key = key;
    slot.Place = 0;
    ++Count;
  }
  return slot.Place;
}

uint32_t tQueueIndex::FindOrInsert(uint64_t key, uint32_t place, bool& found) {
  if (!RoomFor(Count + 1, Slots.size())) Rehash(Slots.empty() ? 64 : Slots.size() * 2);
  tSlot& slot = Slots[SlotOf(key)];
  found = slot.Used;
  if (!found) {
    slot.Used = true;
    slot.Key = key;
    slot.Place = place;
    ++Count;
  }
  return slot.Place;
}

const uint32_t* tQueueIndex::Find(uint64_t key) const {
  if (Slots.empty()) return nullptr;
  const tSlot& slot = Slots[SlotOf(key)];
  return slot.Used ? &slot.Place : nullptr;
}

void tQueueIndex::Clear() {
  Slots.clear();
  Count = 0;
}

namespace {

tQueue TheQueue;

const char Triangle = '\x10';

// The index holds the new entry's place already.
void AppendEntry(const tAddress& address) {
  if (MemoryShort(sizeof(tQueueEntry))) StopOutOfMemory(mpQueueEntry);
  tQueue& queue = Queue();
  tQueueEntry& entry = queue.Entries.emplace_back();
  entry.Address = address;
  entry.SetOldest(StampPartsOf(Platform().LocalNow()));
  queue.Cursor = queue.Entries.size() - 1;
}

void CountItem(tQueueEntry& entry, tMailKind kind, int64_t size) {
  switch (kind) {
    case mkNetMail:
      entry.NetMailSize += size;
      ++entry.NetMailCount;
      break;
    case mkArcMail:
      entry.ArcMailSize += size;
      ++entry.ArcMailCount;
      break;
    case mkFile:
    case mkTic:
    case mkRequest:
      entry.FilesSize += size;
      ++entry.FilesCount;
      break;
  }
}

// The position (0 based) and stored letter of a flag letter; false for a
// letter that has no position.
bool FlagPosition(char letter, size_t& position, char& stored) {
  switch (letter) {
    case 'b': position = 0; stored = 'b'; return true;
    case 'C': position = 2; stored = 'C'; return true;
    case 'I': position = 3; stored = 'I'; return true;
    case 'D': position = 4; stored = 'D'; return true;
    case 'N':
    case 'F':
    case 'O': position = 5; stored = 'N'; return true;
    case 'H': position = 6; stored = 'H'; return true;
    case 'R': position = 7; stored = 'R'; return true;
    default: return false;
  }
}

}  // namespace

tQueue& Queue() { return TheQueue; }
void ResetQueue() { TheQueue = tQueue(); }

void InitQueue() { ResetQueue(); }

// Addresses are unique, so the index gives the entry that a walk from the
// head would find first.
void LocateEntry(const tAddress& address) {
  tQueue& queue = Queue();
  if (queue.HasCursor() && queue.Current().Address == address) return;
  bool found = false;
  const uint32_t place = queue.Index.FindOrInsert(AddressKey(address), queue.Count(), found);
  if (found) {
    queue.Cursor = place;
    return;
  }
  AppendEntry(address);
}

void AddMail(const tAddress& address, tMailKind kind, int64_t size,
             uint32_t stamp, const std::string& flagText) {
  LocateEntry(address);
  tQueueEntry& entry = Queue().Current();
  CountItem(entry, kind, size);
  if (LogWanted(2))
    LogLine("For " + AddressText(address) +
                ": NetMail = " + DecimalText(entry.NetMailCount) +
                ", ArcMail = " + DecimalText(entry.ArcMailCount) +
                ", Files = " + DecimalText(entry.FilesCount),
            2);
  if (kind != mkFile) UpdateOldestDate(stamp);
  ApplyFlagLetter(flagText);
}

void MarkNode(const tAddress& address, const std::string& flagText) {
  LocateEntry(address);
  ApplyFlagLetter(flagText);
}

void MarkNodeDated(const tAddress& address, uint32_t stamp,
                   const std::string& flagText) {
  MarkNode(address, flagText);
  UpdateOldestDate(stamp);
}

// A stamp that is no calendar date-time (month 0, 31 February, hour 25,
// second 62 ...) says nothing about the age of the item: it is left out of
// the oldest date-time, which therefore always stays a real date. The item
// itself has been counted by the caller all the same. A stamp that is not
// older is left out first, which spares the date check for most stamps.
void UpdateOldestDate(uint32_t stamp) {
  if (!Queue().HasCursor()) return;
  tQueueEntry& entry = Queue().Current();
  const tStampParts when = DecodeStamp(stamp);
  if (CompareDateTime(entry.Oldest(), when, true) <= 0) return;
  if (!IsCalendarDateTime(when)) return;
  entry.SetOldest(when);
  if (!LogWanted(2)) return;
  LogLine(std::string(1, Triangle) + " Set new date for " +
              AddressText(entry.Address) + " => " +
              StampText(when),
          2);
}

void ApplyFlagLetter(const std::string& flagText) {
  if (flagText.empty() || !Queue().HasCursor()) return;
  tQueueEntry& entry = Queue().Current();
  const char letter = flagText[0];
  size_t position = 0;
  char stored = ' ';
  if (FlagPosition(letter, position, stored)) entry.Flags[position] = stored;
  if (LogWanted(2))
    LogLine(std::string(1, Triangle) + " Set additional flag " +
                std::string(1, letter) + " for " + AddressText(entry.Address),
            2);
}

// The totals stay: they belong to the report, which has been written when
// the entries are released.
void FreeQueue() {
  tQueue& queue = Queue();
  queue.Entries.clear();
  queue.Entries.shrink_to_fit();
  queue.Index.Clear();
  queue.Cursor = NoEntry;
}
