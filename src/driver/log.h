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
tLogStatus& LogStatus();
void ResetLog();

// The log's level of a LOGFORMAT setting.
int LogLevelOf(tLogFormat format);

void OpenLog(const std::string& path, tLogState state, tLogFormat format);
void LogLine(const std::string& text, int level);
// Whether a line of the level is written; callers ask before they build a
// text that costs more than a literal.
bool LogWanted(int level);
void CloseLog();
