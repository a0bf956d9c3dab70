// The totals of the queue, read by the template's total fields.
#include "config/address.h"
#include "config/text.h"
#include "driver/log.h"
#include "outbound/sort.h"

// The totals are computed afresh, so that a second call cannot count the
// entries twice.
void SumQueue() {
  tQueue& queue = Queue();
  // An empty queue returns here: Totals keeps its earlier values, and no total line is logged.
  if (queue.Entries.empty()) return;
  // Sums build up in a local record and reach the queue in one assignment, after the combined
  // fields are filled in.
  tQueueTotals totals;
  for (const tQueueEntry& entry : queue.Entries) {
    totals.NetMailSize += entry.NetMailSize;
    totals.ArcMailSize += entry.ArcMailSize;
    totals.FilesSize += entry.FilesSize;
    totals.NetMailCount += entry.NetMailCount;
    totals.ArcMailCount += entry.ArcMailCount;
    totals.FilesCount += entry.FilesCount;
    // Tested first so that the text is not put together for each entry when level 1 is not logged.
    if (LogWanted(1))
      LogLine("For " + AddressText(entry.Address) +
                  ": NetMail = " + DecimalText(entry.NetMailCount) +
                  ", ArcMail = " + DecimalText(entry.ArcMailCount) +
                  ", Files = " + DecimalText(entry.FilesCount) + " => " +
                  StampText(entry.OldestYear, entry.OldestMonth, entry.OldestDay,
                            entry.OldestHour, entry.OldestMinute,
                            entry.OldestSecond),
              1);
  }
  // Derived after the loop from the finished sums: sizes 1200, 5000 and 300 give 6500, and counts
  // 2, 1 and 3 give 6.
  totals.TotalSize = totals.NetMailSize + totals.ArcMailSize + totals.FilesSize;
  totals.TotalCount = totals.NetMailCount + totals.ArcMailCount + totals.FilesCount;
  queue.Totals = totals;
  LogLine("Total mail size: " + FormatNumber64(nfBytes, ".", totals.TotalSize) +
              " bytes in " + FormatNumber64(nfBytes, ".", static_cast<int64_t>(totals.TotalCount)) +
              " files",
          0);
  queue.First();
}
