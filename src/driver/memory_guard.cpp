/*
 * Ends the run when memory is short, with a clean-up that depends on the point reached.
 * Configuration and directory entry points end inside the switch; the later ones share the tail,
 * which also frees the queue.
 */
#include "driver/memory_guard.h"

#include "config/config.h"
#include "driver/fatal.h"
#include "driver/log.h"
#include "outbound/queue.h"
#include "platform/build_info.h"
#include "platform/platform.h"

bool MemoryShort(size_t size) {
  return Build().MemoryChecks && Platform().AvailableMemory() <= size;
}

void StopOutOfMemory(tMemoryPoint point) {
  const char* module = nullptr;
  switch (point) {
    case mpConfigRecord:
      FatalError("Out of memory!", 1);
    case mpDirEntry:
      LogLine("Out of memory!", 0);
      CloseLog();
      ReleaseConfiguration();
      FatalError("Out of memory!", 1);
    // "Accamulating": the program's own words, kept as they have always been written.
    case mpQueueEntry: module = "Accamulating queue statistic"; break;
    case mpTemplateLine: module = "Reading template file"; break;
    case mpReportLine: module = "Generating report"; break;
  }
  // Both lines must precede CloseLog, after which LogLine writes nothing.
  LogLine("Out of memory!", 0);
  LogLine(std::string("In module: ") + module, 0);
  FreeQueue();
  ReleaseConfiguration();
  CloseLog();
  FatalError("", 1);
}
