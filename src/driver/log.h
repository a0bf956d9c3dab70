// The run's log: a text file, or the console with colours.
#pragma once

#include <memory>
#include <string>

#include "config/log_settings.h"
#include "platform/platform.h"

// The time separator of TimeText and @TIME.
char TimeSeparator();
std::string TimeText();  // 14:05:09
std::string DateText();  // 15.11.99

struct tLogStatus {
  bool LogEnabled = false;
  int LogLevel = 0;
  bool LogToConsole = false;
  std::string LogPath;
  std::unique_ptr<tFile> LogOutput;
};

// The process-wide log; ResetLog gives a fresh one (closed, disabled).
// Only log.cpp changes it; it is visible here so that LogWanted, asked for
// nearly every entry that the scan meets, costs no call.
extern tLogStatus TheLogStatus;
inline tLogStatus& LogStatus() { return TheLogStatus; }
void ResetLog();

// The log's level of a LOGFORMAT setting.
int LogLevelOf(tLogFormat format);

void OpenLog(const std::string& path, tLogState state, tLogFormat format);
void LogLine(const std::string& text, int level);
// Whether a line of the level is written; callers ask before they build a
// text that costs more than a literal.
inline bool LogWanted(int level) {
  return TheLogStatus.LogEnabled && level <= TheLogStatus.LogLevel;
}
void CloseLog();
