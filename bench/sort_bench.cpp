// Time of SortQueue on a large queue, against the exchange passes walked
// plainly (every pair compared): make bench, or build/sort_bench [entries
// [plain]]. 65535 entries by default. The plain walk takes minutes per order
// on a full queue, so it runs only up to 16384 entries unless "plain" is
// given.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "config/address.h"
#include "config/config.h"
#include "outbound/queue.h"
#include "outbound/sort.h"
#include "platform/posix/posix_platform.h"

namespace {

// Builds count entries with distinct addresses. The fixed seed gives the same queue in every run,
// so timings can be compared. count must not exceed 1048576, the number of 20-bit keys, or the
// loop would not end.
std::vector<tQueueEntry> RandomQueue(size_t count, bool risingSizes) {
  std::mt19937 random(65535);
  std::vector<tQueueEntry> entries;
  std::vector<bool> used(1u << 20, false);
  while (entries.size() < count) {
    const unsigned key = random() & 0xFFFFF;
    if (used[key]) continue;
    used[key] = true;
    tQueueEntry e;
    // Net and node together hold all 20 bits of the key, so distinct keys give distinct addresses:
    // key 0x12345 becomes zone 2, net 291, node 69.
    e.Address = tAddress{static_cast<uint16_t>(1 + key % 4),
                         static_cast<uint16_t>(key >> 8),
                         static_cast<uint16_t>(key & 0xFF), 0};
    e.NetMailSize = risingSizes ? static_cast<int64_t>(entries.size() / 4) * 100
                                : 1000 * static_cast<int64_t>(random() % 50);
    e.OldestYear = 2026;
    e.OldestMonth = 12;
    // Only 20 days and 24 hours occur, so a large queue has many equal dates and the second sort
    // key matters.
    e.OldestDay = static_cast<uint16_t>(1 + random() % 20);
    e.OldestHour = static_cast<uint16_t>(random() % 24);
    entries.push_back(e);
  }
  if (risingSizes)  // in address order, so that sizes rise along the list
    std::sort(entries.begin(), entries.end(), [](const tQueueEntry& a, const tQueueEntry& b) {
      return AddressBefore(a.Address, b.Address);
    });
  return entries;
}

void Fill(const std::vector<tQueueEntry>& entries) {
  InitQueue();
  for (const tQueueEntry& e : entries) {
    // The index is set before the append, while the size is still the position that the new entry
    // will get.
    Queue().Index[AddressKey(e.Address)] = Queue().Entries.size();
    Queue().Entries.push_back(e);
  }
}

// Tells whether a, which stands before b, must change places with it. Under soSize a total of 1000
// before one of 3000 is exchanged, as the larger goes first, while equal totals stay.
bool Wanted(tSortOrder pass, bool byAddress, const tQueueEntry& a, const tQueueEntry& b) {
  if (byAddress) return AddressBefore(b.Address, a.Address);
  const int day = CompareOldest(a, b, false);
  switch (pass) {
    case soSize: return b.TotalSize() > a.TotalSize();
    case soDays: return CompareOldest(a, b, true) == 1;
    case soDaysSize: return day == 1 || (day == 0 && b.TotalSize() > a.TotalSize());
    case soDaysNode: return day == 1 || (day == 0 && AddressBefore(b.Address, a.Address));
    case soNode: break;
  }
  return false;
}

// The address pass settles the starting order for the second pass, which soNode does not need.
// Ties can still move: totals 1, 1, 2 become 2, 1, 1 by exchanging the first and third, which puts
// the former first entry last. A faster sort must reproduce that to give the same order.
void PlainSort(tSortOrder sorting) {
  std::vector<tQueueEntry>& list = Queue().Entries;
  for (int pass = 0; pass < (sorting == soNode ? 1 : 2); ++pass)
    for (size_t a = 0; a + 1 < list.size(); ++a)
      for (size_t b = a + 1; b < list.size(); ++b)
        if (Wanted(sorting, pass == 0, list[a], list[b])) ExchangePayloads(a, b);
}

double Seconds(void (*sort)(tSortOrder), tSortOrder sorting) {
  // The lambda around SortQueue drops its argument, so the order has to reach it through Config,
  // which must exist by now.
  Config->Sorting = sorting;
  const auto start = std::chrono::steady_clock::now();
  sort(sorting);
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

int main(int argc, char** argv) {
  const size_t count = argc > 1 ? std::strtoul(argv[1], nullptr, 10) : 65535;
  const bool plainWanted = count <= 16384 || (argc > 2 && std::string(argv[2]) == "plain");
  tPosixPlatform host;
  SetPlatform(&host);
  Config = std::make_unique<tConfig>();
  // Indexed by the value of a tSortOrder, so the texts must follow the order of its enumerators.
  const char* names[] = {"SIZE", "NODE", "DAYS", "DAYS&SIZE", "DAYS&NODE"};
  for (bool rising : {false, true}) {
    const std::vector<tQueueEntry> entries = RandomQueue(count, rising);
    for (tSortOrder sorting : {soSize, soNode, soDays, soDaysSize, soDaysNode}) {
      if (rising && sorting != soSize) continue;
      Fill(entries);
      const double fast = Seconds([](tSortOrder) { SortQueue(); }, sorting);
      // Kept aside because the next Fill resets the queue for the plain walk.
      const std::vector<tQueueEntry> sorted = Queue().Entries;
      // With rising sizes the plain walk exchanges about n * n / 2 times:
      // hours for a full queue, so it is measured on smaller ones only.
      if (!plainWanted || (rising && count > 16384)) {
        std::printf("%zu entries%s, %-9s fast %.3f s, plain not run\n", count,
                    rising ? " (sizes rising)" : "", names[sorting], fast);
        continue;
      }
      Fill(entries);
      const double plain = Seconds(PlainSort, sorting);
      bool same = sorted.size() == Queue().Entries.size();
      // Addresses are unique in the queue, so equal addresses at each position prove the same
      // order.
      for (size_t i = 0; same && i < sorted.size(); ++i)
        same = sorted[i].Address == Queue().Entries[i].Address;
      std::printf("%zu entries%s, %-9s fast %.3f s, plain %.1f s, %s\n", count,
                  rising ? " (sizes rising)" : "", names[sorting], fast, plain,
                  same ? "same order" : "ORDERS DIFFER");
      std::fflush(stdout);
    }
  }
  return 0;
}
