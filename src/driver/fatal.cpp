/*
 * Ends the run without freeing queue or configuration; a caller that wants them released does so
 * first.
 */
#include "driver/fatal.h"

#include "driver/console.h"
#include "driver/log.h"
#include "platform/platform.h"

#include <cstdlib>

void FatalError(const std::string& message, int code) {
  if (!message.empty()) WriteColouredLine(WarningPrefix() + message);
  CloseLog();
  RingBell(2);
  Platform().Terminate(code);
  std::abort();  // Terminate never returns
}
