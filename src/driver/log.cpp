#include "driver/log.h"

#include "config/text.h"
#include "driver/console.h"
#include "driver/version.h"

namespace {
tLogStatus TheLog;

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

// A line's text as the file gets it: a CR or LF inside it (a name on disk
// may hold them) becomes "?", so that no name can make a log line of its own.
std::string OneLineText(std::string text) {
  for (char& c : text)
    if (c == '\r' || c == '\n') c = '?';
  return text;
}

// A device or a FIFO (/dev/null keeps no log) is written as it is. A link
// that another user planted is not followed. The file is always written at
// its end, so that runs sharing one log never overwrite each other's lines.
std::unique_ptr<tFile> OpenLogFile(const std::string& path, tLogState state) {
  std::string resolved;
  switch (Platform().ResolveEntry(path, resolved)) {
    case tEntryKind::Existing: return Platform().OpenFile(resolved, tOpenMode::Existing);
    case tEntryKind::File:
    case tEntryKind::Missing:
      return Platform().OpenFile(resolved, state == lsAppend ? tOpenMode::Append : tOpenMode::Create);
    case tEntryKind::Directory:
    case tEntryKind::Untrusted: break;
  }
  return nullptr;
}

void ReportOpenFailure(const char* what) {
  WriteColouredLine(WarningPrefix() + "Can't " + what + " Log-file");
  // "desabled": the program's own words, kept as they have always been written.
  WriteColouredLine(WarningPrefix() + "Log is desabled");
}
}  // namespace

char TimeSeparator() { return Platform().TimeSeparator(); }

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

tLogStatus& LogStatus() { return TheLog; }

void ResetLog() {
  if (TheLog.LogOutput) TheLog.LogOutput->Close();
  TheLog = tLogStatus();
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
  TheLog.LogOutput = OpenLogFile(path, state);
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
  if (!WriteToFile(TimeText() + " " + OneLineText(text) + "\r\n") || !TheLog.LogOutput->Flush())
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
