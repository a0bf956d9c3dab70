// Putting the queue into the order of the report, and its totals.
//
// The order is that of exchange passes over the list: one by address, then
// one chosen by SORTING. Equal keys are never exchanged with each other, but
// their order can still change through exchanges with other entries; the
// passes are therefore computed exactly (ExchangePassOrder) rather than by a
// general sort, which would order equal keys differently.
#include "outbound/sort.h"

#include <cstdint>
#include <utility>
#include <vector>

#include "config/address.h"
#include "config/config.h"
#include "config/text.h"
#include "driver/log.h"
#include "outbound/exchange_order.h"

namespace {

// Each pass's key as one number, the smaller the better: the pass exchanges
// A and B exactly when B's key is smaller than A's. Address keys order as
// AddressBefore does, day and time keys as CompareOldest, field by field.
uint64_t AddressRank(const tQueueEntry& e) { return AddressKey(e.Address); }
// Largest total first: the signed total turned into an unsigned number of
// the same order, then reversed.
uint64_t SizeRank(const tQueueEntry& e) {
  return ~(static_cast<uint64_t>(e.TotalSize()) ^ (uint64_t{1} << 63));
}
uint64_t DayRank(const tQueueEntry& e) {
  return (static_cast<uint64_t>(e.OldestYear) << 32) |
         (static_cast<uint64_t>(e.OldestMonth) << 16) | e.OldestDay;
}
uint64_t TimeRank(const tQueueEntry& e) {
  return (static_cast<uint64_t>(e.OldestHour) << 32) |
         (static_cast<uint64_t>(e.OldestMinute) << 16) | e.OldestSecond;
}

bool HasSecondPass(tSortOrder sorting) {
  switch (sorting) {
    case soSize:
    case soDays:
    case soDaysSize:
    case soDaysNode: return true;
    case soNode: break;
  }
  return false;
}

tPassKey SecondPassKey(tSortOrder sorting, const tQueueEntry& e) {
  switch (sorting) {
    case soSize: return {SizeRank(e), 0};
    case soDays: return {DayRank(e), TimeRank(e)};
    case soDaysSize: return {DayRank(e), SizeRank(e)};
    case soDaysNode: return {DayRank(e), AddressRank(e)};
    case soNode: break;
  }
  return {};
}

// The entry at old place order[i] goes to place i, each entry moved once:
// every cycle of the permutation is walked once, with one entry held aside.
void MoveIntoOrder(std::vector<tQueueEntry>& entries, std::vector<size_t>& order) {
  for (size_t cycle = 0; cycle < order.size(); ++cycle) {
    if (order[cycle] == cycle) continue;
    tQueueEntry held = std::move(entries[cycle]);
    size_t place = cycle;
    while (order[place] != cycle) {
      const size_t from = order[place];
      entries[place] = std::move(entries[from]);
      order[place] = place;
      place = from;
    }
    entries[place] = std::move(held);
    order[place] = place;
  }
}

void RebuildIndex(tQueue& queue) {
  queue.Index.Clear();
  queue.Index.Reserve(queue.Entries.size());
  for (size_t i = 0; i < queue.Entries.size(); ++i)
    queue.Index[AddressKey(queue.Entries[i].Address)] = static_cast<uint32_t>(i);
}

}  // namespace

int CompareOldest(const tQueueEntry& a, const tQueueEntry& b, bool withTime) {
  return CompareDateTime(a.Oldest(), b.Oldest(), withTime);
}

// Both entries keep their places; their contents change places, and so do
// their addresses in the index.
void ExchangePayloads(size_t a, size_t b) {
  tQueue& queue = Queue();
  if (a == b || a >= queue.Entries.size() || b >= queue.Entries.size()) return;
  std::swap(queue.Entries[a], queue.Entries[b]);
  queue.Index[AddressKey(queue.Entries[a].Address)] = static_cast<uint32_t>(a);
  queue.Index[AddressKey(queue.Entries[b].Address)] = static_cast<uint32_t>(b);
}

void SortQueue() {
  LogLine("Sort data in queue", 1);
  tQueue& queue = Queue();
  if (queue.Entries.empty()) return;
  queue.First();
  std::vector<tQueueEntry>& entries = queue.Entries;
  std::vector<tPassKey> keys(entries.size());
  for (size_t i = 0; i < entries.size(); ++i) keys[i].High = AddressRank(entries[i]);
  std::vector<size_t> order = ExchangePassOrder(keys);
  // Without a configuration the order stays by address, as with NODE.
  if (Config && HasSecondPass(Config->Sorting)) {
    for (size_t i = 0; i < entries.size(); ++i)
      keys[i] = SecondPassKey(Config->Sorting, entries[order[i]]);
    const std::vector<size_t> second = ExchangePassOrder(keys);
    std::vector<size_t> both(second.size());
    for (size_t i = 0; i < second.size(); ++i) both[i] = order[second[i]];
    order = std::move(both);
  }
  MoveIntoOrder(entries, order);
  RebuildIndex(queue);
  queue.First();
}

// ---- The totals ----

// The totals are computed afresh, so that a second call cannot count the
// entries twice.
void SumQueue() {
  tQueue& queue = Queue();
  if (queue.Entries.empty()) return;
  tQueueTotals totals;
  for (const tQueueEntry& entry : queue.Entries) {
    totals.NetMailSize += entry.NetMailSize;
    totals.ArcMailSize += entry.ArcMailSize;
    totals.FilesSize += entry.FilesSize;
    totals.NetMailCount += entry.NetMailCount;
    totals.ArcMailCount += entry.ArcMailCount;
    totals.FilesCount += entry.FilesCount;
    if (LogWanted(1))
      LogLine("For " + AddressText(entry.Address) +
                  ": NetMail = " + DecimalText(entry.NetMailCount) +
                  ", ArcMail = " + DecimalText(entry.ArcMailCount) +
                  ", Files = " + DecimalText(entry.FilesCount) + " => " +
                  StampText(entry.Oldest()),
              1);
  }
  totals.TotalSize = totals.NetMailSize + totals.ArcMailSize + totals.FilesSize;
  totals.TotalCount = totals.NetMailCount + totals.ArcMailCount + totals.FilesCount;
  queue.Totals = totals;
  LogLine("Total mail size: " + FormatNumber64(nfBytes, ".", totals.TotalSize) +
              " bytes in " + FormatNumber64(nfBytes, ".", static_cast<int64_t>(totals.TotalCount)) +
              " files",
          0);
  queue.First();
}
