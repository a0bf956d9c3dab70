/*
 * Runs the program's phases in a fixed order and turns the outcome into an exit code. The queue is
 * filled by the scans, sorted, and then reported through the template, so each phase needs the
 * ones before it. Failures that arrive as exceptions leave RunPhases midway and end in FatalError,
 * which closes the log.
 */
#include "driver/run.h"

#include <exception>
#include <new>
#include <string>

#include "config/config.h"
#include "config/text.h"
#include "driver/console.h"
#include "driver/fatal.h"
#include "driver/log.h"
#include "driver/troubles.h"
#include "driver/version.h"
#include "outbound/queue.h"
#include "outbound/scanner.h"
#include "outbound/sort.h"
#include "outbound/tmail_packets.h"
#include "platform/build_info.h"
#include "platform/platform.h"
#include "report/deliver.h"
#include "template/report_generation.h"
#include "template/reader.h"

namespace {
std::string MemoryFigure() {
  return FormatNumber(nfBytes, ".", static_cast<int32_t>(Platform().AvailableMemory()));
}
}  // namespace

void WriteBanner() {
  WriteColouredLine(ColourEscape(0x0E) + ProductName + ColourEscape(0x0B) +
                    Build().PlatformTag + ColourEscape(0x0D) + VersionText +
                    VersionSuffix);
}

void WriteMemoryLine() {
  WriteColouredLine(ColourEscape(0x0F) + " \xFE Available free memory " +
                    MemoryFigure() + " bytes");
}

namespace {
int RunPhases() {
  ReportLines().clear();
  WriteBanner();
  WriteMemoryLine();
  ReadConfiguration();
  InitQueue();
  LogLine("Available free memory " + MemoryFigure() + " bytes", 0);
  ScanOutbound();
  ScanTMailPackets();
  SortQueue();
  ReadTemplate();
  GenerateReport();
  ReleaseTemplate();
  // The result is kept rather than returned at once, so that a failed delivery still releases
  // everything and closes the log.
  const bool delivered = DeliverReport();
  FreeQueue();
  ReleaseConfiguration();
  CloseLog();
  // A failed delivery outranks troubles: when both happened the code is 30, not 31.
  if (!delivered) return ExitNotDelivered;
  return TroublesMet() ? ExitTroubles : 0;
}
}  // namespace

int RunProgram() {
  ResetConsole();
  // No phase reports failures by exception; these are only an exhausted
  // heap and faults of the run-time, which end the run with a message and
  // codes of their own.
  try {
    return RunPhases();
  } catch (const std::bad_alloc&) {
    // bad_alloc is itself a std::exception, so this handler has to stand first; otherwise an
    // exhausted heap would end with code 3 instead of 2.
    FatalError("Out of memory!", ExitHeapExhausted);
  } catch (const std::exception& e) {
    FatalError(std::string("Unexpected failure: ") + e.what(), ExitUnexpectedFailure);
  }
}
