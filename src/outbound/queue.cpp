// The queue container: entries in list order, an index by address beside
// them, and the cursor on the entry touched last.
#include "outbound/queue.h"

#include "driver/memory_guard.h"
#include "platform/platform.h"

namespace {
tQueue TheQueue;
}

tQueue& Queue() { return TheQueue; }
void ResetQueue() { TheQueue = tQueue(); }

uint64_t AddressKey(const tAddress& a) {
  return (static_cast<uint64_t>(a.Zone) << 48) |
         (static_cast<uint64_t>(a.Net) << 32) |
         (static_cast<uint64_t>(a.Node) << 16) | a.Point;
}

void InitQueue() { ResetQueue(); }

namespace {

void AppendEntry(const tAddress& address) {
  if (MemoryShort(sizeof(tQueueEntry))) StopOutOfMemory(mpQueueEntry);
  tQueueEntry entry;
  entry.Address = address;
  const tDateTime now = Platform().LocalNow();
  entry.OldestDay = now.Day;
  entry.OldestMonth = now.Month;
  entry.OldestYear = now.Year;
  entry.OldestHour = now.Hour;
  entry.OldestMinute = now.Minute;
  entry.OldestSecond = now.Second;
  tQueue& queue = Queue();
  queue.Entries.push_back(entry);
  queue.Cursor = queue.Entries.size() - 1;
  queue.Index[AddressKey(address)] = queue.Cursor;
}

}  // namespace

// Addresses are unique, so the index gives the entry that a walk from the
// head would find first.
void LocateEntry(const tAddress& address) {
  tQueue& queue = Queue();
  if (queue.HasCursor() && queue.Current().Address == address) return;
  if (const size_t* place = queue.Index.Find(AddressKey(address))) {
    queue.Cursor = *place;
    return;
  }
  AppendEntry(address);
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
