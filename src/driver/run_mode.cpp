#include "driver/run_mode.h"

namespace {
bool DryRunRequested = false;
}  // namespace

bool DryRun() { return DryRunRequested; }

void SetDryRun(bool dryRun) { DryRunRequested = dryRun; }
