// What every fuzz target asserts. A broken invariant aborts, so that
// libFuzzer keeps the input as a finding.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "config/config.h"
#include "outbound/queue.h"
#include "template/report_generation.h"

#define FUZZ_CHECK(condition)                                              \
  do {                                                                     \
    if (!(condition)) {                                                    \
      std::fprintf(stderr, "%s:%d: invariant broken: %s\n", __FILE__,      \
                   __LINE__, #condition);                                  \
      std::abort();                                                        \
    }                                                                      \
  } while (0)

// Report lines: at most 255 characters, each ending with a carriage return
// unless it fills all 255.
inline void CheckReportLines() {
  for (std::string_view line : ReportLines()) {
    FUZZ_CHECK(line.size() <= 255);
    FUZZ_CHECK(line.size() == 255 || (!line.empty() && line.back() == '\r'));
  }
}

inline bool AddressLess(const tAddress& a, const tAddress& b) {
  if (a.Zone != b.Zone) return a.Zone < b.Zone;
  if (a.Net != b.Net) return a.Net < b.Net;
  if (a.Node != b.Node) return a.Node < b.Node;
  return a.Point < b.Point;
}

// One entry per address; each of the 8 flag positions holds a blank or
// its own letter.
inline void CheckQueueEntries() {
  std::set<uint64_t> seen;
  for (const tQueueEntry& e : Queue().Entries) {
    const uint64_t key = (uint64_t(e.Address.Zone) << 48) | (uint64_t(e.Address.Net) << 32) |
                         (uint64_t(e.Address.Node) << 16) | e.Address.Point;
    FUZZ_CHECK(seen.insert(key).second);
    for (size_t i = 0; i < tEntryFlags::Size; ++i) FUZZ_CHECK(e.Flags[i] == ' ' || e.Flags[i] == "b CIDNHR"[i]);
    FUZZ_CHECK(e.NetMailSize >= 0 && e.ArcMailSize >= 0 && e.FilesSize >= 0);
  }
}

// After SortQueue: no neighbour pair out of the order that SORTING names.
inline void CheckQueueSorted(tSortOrder sorting) {
  const std::vector<tQueueEntry>& q = Queue().Entries;
  auto day = [](const tQueueEntry& e) {
    return std::make_tuple(e.OldestYear, e.OldestMonth, e.OldestDay);
  };
  auto moment = [](const tQueueEntry& e) {
    return std::make_tuple(e.OldestYear, e.OldestMonth, e.OldestDay, e.OldestHour,
                           e.OldestMinute, e.OldestSecond);
  };
  for (size_t i = 1; i < q.size(); ++i) {
    const tQueueEntry& a = q[i - 1];
    const tQueueEntry& b = q[i];
    switch (sorting) {
      case soNode: FUZZ_CHECK(AddressLess(a.Address, b.Address)); break;
      case soSize: FUZZ_CHECK(a.TotalSize() >= b.TotalSize()); break;
      case soDays: FUZZ_CHECK(moment(a) <= moment(b)); break;
      case soDaysSize:
        FUZZ_CHECK(day(a) < day(b) || (day(a) == day(b) && a.TotalSize() >= b.TotalSize()));
        break;
      case soDaysNode:
        FUZZ_CHECK(day(a) < day(b) || (day(a) == day(b) && !AddressLess(b.Address, a.Address)));
        break;
    }
  }
}
