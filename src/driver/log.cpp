#include "driver/log.h"

#include "config/text.h"
#include "driver/console.h"
#include "driver/troubles.h"
#include "driver/version.h"

#include <initializer_list>

tLogStatus TheLogStatus;

namespace {

std::string TwoDigits(unsigned n) { return TwoDigitText(n % 100); }

std::string RuleBytes() { return std::string(77, '\xC4'); }

std::string ProductLine() {
  return DateText() + " " + TimeText() + ProductName + VersionText + VersionSuffix;
}

void WriteConsoleRule() {
  for (int i = 0; i < 77; ++i) WriteColoured(ColourEscape(0x0E) + "\xC4");
  WriteColouredLine("");
}

// Lines of the file as the system's text files hold them.
std::string FileLines(std::initializer_list<std::string> lines) {
  std::string bytes;
  for (const std::string& line : lines) bytes += Platform().LogFileLine(line);
  return bytes;
}

bool WriteToFile(const std::string& bytes) {
  return TheLogStatus.LogOutput->Write(bytes.data(), bytes.size());
}

void DisableFileLog() {
  if (TheLogStatus.LogOutput) TheLogStatus.LogOutput->Close();
  TheLogStatus.LogOutput.reset();
  TheLogStatus.LogEnabled = false;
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
// reason: the system's, when no file is given.
std::unique_ptr<tFile> OpenLogFile(const std::string& path, tLogState state, std::string& reason) {
  std::string resolved;
  std::unique_ptr<tFile> file;
  switch (Platform().ResolveEntry(path, resolved)) {
    case tEntryKind::Existing: file = Platform().OpenFile(resolved, tOpenMode::Existing); break;
    case tEntryKind::File:
    case tEntryKind::Missing:
      file = Platform().OpenFile(resolved, state == lsAppend ? tOpenMode::Append : tOpenMode::Create);
      break;
    case tEntryKind::Directory: reason = "it is a directory"; return nullptr;
    case tEntryKind::Untrusted: reason = "a link of another user"; return nullptr;
  }
  if (!file) reason = Platform().LastFailure().Reason;
  return file;
}

// The log's whole name and the system's reason go with the first line.
void ReportFailure(const char* what, const std::string& reason) {
  NoteTrouble();
  WriteColouredLine(WarningPrefix() + "Can't " + what + " Log-file: " + TheLogStatus.LogPath + ": " +
                    reason);
  // "desabled": the program's own words, kept as they have always been written.
  WriteColouredLine(WarningPrefix() + "Log is desabled");
}

// A write that failed turns the file log off for the rest of the run.
void FailWrite() {
  const std::string reason = Platform().LastFailure().Reason;
  DisableFileLog();
  ReportFailure("write to", reason);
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

void ResetLog() {
  if (TheLogStatus.LogOutput) TheLogStatus.LogOutput->Close();
  TheLogStatus = tLogStatus();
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
  TheLogStatus.LogPath = path;
  TheLogStatus.LogEnabled = true;
  TheLogStatus.LogLevel = LogLevelOf(format);
  if (state == lsConsole) {
    TheLogStatus.LogToConsole = true;
    WriteColouredLine(ColourEscape(0x0E) + ProductLine());
    WriteConsoleRule();
    return;
  }
  TheLogStatus.LogToConsole = false;
  std::string reason;
  TheLogStatus.LogOutput = OpenLogFile(path, state, reason);
  if (!TheLogStatus.LogOutput) {
    TheLogStatus.LogEnabled = false;
    ReportFailure("create", reason);
    return;
  }
  if (!WriteToFile(FileLines({"", ProductLine(), RuleBytes()})) || !TheLogStatus.LogOutput->Flush())
    FailWrite();
}

void LogLine(const std::string& text, int level) {
  if (!LogWanted(level)) return;
  if (TheLogStatus.LogToConsole) {
    std::string line = ColourEscape(0x0D) + TimeText() + " " + ColourEscape(0x0F) + text;
    if (line.size() > 255) line.resize(255);
    WriteColouredLine(line);
    return;
  }
  if (!WriteToFile(FileLines({TimeText() + " " + OneLineText(text)})) || !TheLogStatus.LogOutput->Flush())
    FailWrite();
}

void CloseLog() {
  if (!TheLogStatus.LogEnabled) return;
  if (TheLogStatus.LogToConsole) {
    WriteConsoleRule();
    TheLogStatus.LogEnabled = false;
    return;
  }
  // The file is closed either way and nothing more is written to it.
  if (!WriteToFile(FileLines({RuleBytes(), ""})) || !TheLogStatus.LogOutput->Close()) {
    FailWrite();
    return;
  }
  DisableFileLog();
}
