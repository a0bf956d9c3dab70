// Putting the queue into the order of the report, and its totals.
//
// The order is that of exchange passes over the list: one by address, then
// one chosen by SORTING. Equal keys are never exchanged with each other, but
// their order can still change through exchanges with other entries; the
// passes are therefore computed exactly (ExchangePassOrder) rather than by a
// general sort, which would order equal keys differently.
#include "outbound/sort.h"

#include <utility>

#include "config/address.h"
#include "config/config.h"
#include "config/text.h"
#include "driver/log.h"
#include "outbound/exchange_order.h"

namespace {

// Each pass as "x is better than y": the pass exchanges A and B exactly
// when B is better than A.
bool AddressBetter(const tQueueEntry& x, const tQueueEntry& y) {
  return AddressBefore(x.Address, y.Address);
}
bool SizeBetter(const tQueueEntry& x, const tQueueEntry& y) {
  return x.TotalSize() > y.TotalSize();
}
bool DaysBetter(const tQueueEntry& x, const tQueueEntry& y) {
  return CompareOldest(x, y, true) < 0;
}
bool DaysSizeBetter(const tQueueEntry& x, const tQueueEntry& y) {
  const int day = CompareOldest(x, y, false);
  return day < 0 || (day == 0 && x.TotalSize() > y.TotalSize());
}
bool DaysNodeBetter(const tQueueEntry& x, const tQueueEntry& y) {
  const int day = CompareOldest(x, y, false);
  return day < 0 || (day == 0 && AddressBefore(x.Address, y.Address));
}

using tBetter = bool (*)(const tQueueEntry&, const tQueueEntry&);

tBetter SecondPass(tSortOrder sorting) {
  switch (sorting) {
    case soSize: return SizeBetter;
    case soDays: return DaysBetter;
    case soDaysSize: return DaysSizeBetter;
    case soDaysNode: return DaysNodeBetter;
    case soNode: break;
  }
  return nullptr;
}

void RebuildIndex(tQueue& queue) {
  queue.Index.Clear();
  for (size_t i = 0; i < queue.Entries.size(); ++i)
    queue.Index[AddressKey(queue.Entries[i].Address)] = i;
}

void ExchangePass(tQueue& queue, tBetter better) {
  const std::vector<tQueueEntry>& entries = queue.Entries;
  const std::vector<size_t> order = ExchangePassOrder(
      entries.size(),
      [&](size_t x, size_t y) { return better(entries[x], entries[y]); });
  std::vector<tQueueEntry> sorted;
  sorted.reserve(order.size());
  for (size_t place : order) sorted.push_back(std::move(queue.Entries[place]));
  queue.Entries = std::move(sorted);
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
  queue.Index[AddressKey(queue.Entries[a].Address)] = a;
  queue.Index[AddressKey(queue.Entries[b].Address)] = b;
}

void SortQueue() {
  LogLine("Sort data in queue", 1);
  tQueue& queue = Queue();
  if (queue.Entries.empty()) return;
  queue.First();
  ExchangePass(queue, AddressBetter);
  // Without a configuration the order stays by address, as with NODE.
  const tBetter second = Config ? SecondPass(Config->Sorting) : nullptr;
  if (second) ExchangePass(queue, second);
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
