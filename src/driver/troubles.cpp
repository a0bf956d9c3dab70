/*
 * Remembers for the exit code that a trouble was met, and tells it in the log and on the console.
 */
#include "driver/troubles.h"

#include <set>

#include "driver/console.h"
#include "driver/log.h"

namespace {
bool Met = false;
std::set<std::string> Shown;
}  // namespace

void TellTrouble(const std::string& text) {
  Met = true;
  LogLine(text, 0);
  // LogToConsole stays true after CloseLog, so LogEnabled is tested too.
  if (LogStatus().LogToConsole && LogStatus().LogEnabled) return;
  if (Shown.insert(text).second) WriteColouredLine(WarningPrefix() + text);
}

void TellMissingDirectory(const std::string& path) {
  TellTrouble("Path of directory " + path + " not found");
}

void TellUnreadable(const std::string& name, const std::string& reason) {
  TellTrouble("\x10 Can't read " + name + ": " + reason);
}

void NoteTrouble() { Met = true; }

bool TroublesMet() { return Met; }

void ResetTroubles() {
  Met = false;
  Shown.clear();
}
