#include "driver/log.h"

#include "config/text.h"
#include "driver/console.h"

const char* const ProductName = " Vantor ";
const char* const VersionText = " V 2.11";
const char* const VersionSuffix = " (full 32 bits / 64 bits comp)";

namespace {
tLogState_ TheLog;

std::string TwoDigits(unsigned n) { return TwoDigitText(n % 100); }

std::string RuleBytes() { return std::string(77, '\xC4'); }

std::string ProductLine() {
  return DateText() + " " + TimeText() + ProductName + VersionText + VersionSuffix;
}

void WriteConsoleRule() {
  for (int i = 0; i < 77; ++i) WriteColoured(ColourEscape(0x0E) + "\xC4");
  WriteColouredLine("");
}

bool WriteToFile(const std::string& bytes) {
  return TheLog.LogOutput->Write(bytes.data(), bytes.size());
}

void DisableFileLog() {
  if (TheLog.LogOutput) TheLog.LogOutput->Close();
  TheLog.LogOutput.reset();
  TheLog.LogEnabled = false;
}

void ReportOpenFailure(const char* what) {
  WriteColouredLine(WarningPrefix() + "Can't " + what + " Log-file");
  WriteColouredLine(WarningPrefix() + "Log is desabled");
}
}  // namespace

char TimeSeparator() { return ':'; }

std::string TimeText() {
  const tDateTime now = Platform().LocalNow();
  const std::string separator(1, TimeSeparator());
  return TwoDigits(now.Hour) + separator + TwoDigits(now.Minute) + separator +
         TwoDigits(now.Second);
}

std::string DateText() {
  const tDateTime now = Platform().LocalNow();
  return TwoDigits(now.Day) + "." + TwoDigits(now.Month) + "." + TwoDigits(now.Year);
}

tLogState_& LogStatus() { return TheLog; }

void ResetLog() {
  if (TheLog.LogOutput) TheLog.LogOutput->Close();
  TheLog = tLogState_();
}

int LogLevelOf(tLogFormat format) {
  switch (format) {
    case lfDebug: return 1;
    case lfDetail: return 2;
    case lfAll: return 3;
    case lfNormal:
    default: return 0;
  }
}

void OpenLog(const std::string& path, tLogState state, tLogFormat format) {
  TheLog.LogPath = path;
  TheLog.LogEnabled = true;
  TheLog.LogLevel = LogLevelOf(format);
  if (state == lsConsole) {
    TheLog.LogToConsole = true;
    WriteColouredLine(ColourEscape(0x0E) + ProductLine());
    WriteConsoleRule();
    return;
  }
  TheLog.LogToConsole = false;
  if (state == lsAppend) TheLog.LogOutput = Platform().OpenFile(path, tOpenMode::Append);
  if (!TheLog.LogOutput) TheLog.LogOutput = Platform().OpenFile(path, tOpenMode::Create);
  if (!TheLog.LogOutput) {
    TheLog.LogEnabled = false;
    ReportOpenFailure("create");
    return;
  }
  const std::string header = "\r\n" + ProductLine() + "\r\n" + RuleBytes() + "\r\n";
  if (!WriteToFile(header) || !TheLog.LogOutput->Flush()) {
    DisableFileLog();
    ReportOpenFailure("write to");
  }
}

bool LogWanted(int level) { return TheLog.LogEnabled && level <= TheLog.LogLevel; }

void LogLine(const std::string& text, int level) {
  if (!LogWanted(level)) return;
  if (TheLog.LogToConsole) {
    std::string line = ColourEscape(0x0D) + TimeText() + " " + ColourEscape(0x0F) + text;
    if (line.size() > 255) line.resize(255);
    WriteColouredLine(line);
    return;
  }
  if (!WriteToFile(TimeText() + " " + text + "\r\n") || !TheLog.LogOutput->Flush())
    DisableFileLog();
}

void CloseLog() {
  if (!TheLog.LogEnabled) return;
  if (TheLog.LogToConsole) {
    WriteConsoleRule();
    TheLog.LogEnabled = false;
    return;
  }
  const bool written = WriteToFile(RuleBytes() + "\r\n\r\n");
  (void)written;  // the file is closed either way and nothing more is written
  DisableFileLog();
}
