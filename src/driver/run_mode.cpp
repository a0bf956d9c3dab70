/*
 * Keeps the run's mode for the whole process; SetJsonOutput leaves the dry-run flag alone, so a
 * JSON run needs SetDryRun too.
 */
#include "driver/run_mode.h"

namespace {
bool DryRunRequested = false;
bool JsonRequested = false;
std::string ProgramName;
}  // namespace

bool DryRun() { return DryRunRequested; }

void SetDryRun(bool dryRun) { DryRunRequested = dryRun; }

bool JsonOutput() { return JsonRequested; }

void SetJsonOutput(bool json, const std::string& programName) {
  JsonRequested = json;
  ProgramName = programName;
}

const std::string& JsonProgramName() { return ProgramName; }
