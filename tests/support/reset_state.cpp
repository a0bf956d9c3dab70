// Every subsystem's process-wide state, made fresh for a test.
#include "config/config.h"
#include "config/paths.h"
#include "config/text.h"
#include "driver/console.h"
#include "driver/log.h"
#include "driver/run_mode.h"
#include "driver/troubles.h"
#include "outbound/queue.h"
#include "outbound/scanner.h"
#include "report/report_writer.h"
#include "support/test_platform.h"
#include "template/report_generation.h"
#include "template/template_state.h"

// tTestEnvironment calls this after installing its platform and again before taking it away, so
// the resets run with that platform in place. New process-wide state needs its reset here, or it
// carries over between tests.
void ResetAllState() {
  ResetConsole();
  ResetLog();
  ResetTroubles();
  ReleaseConfiguration();
  ResetQueue();
  ResetScannerState();
  ResetTemplateState();
  ReportLines().clear();
  SetConfigurationFile("");
  SetDryRun(false);
  SetJsonOutput(false);
}
