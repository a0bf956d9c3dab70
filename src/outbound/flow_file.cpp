#include "outbound/flow_file.h"

#include "config/line_reader.h"
#include "config/paths.h"
#include "config/text.h"
#include "driver/log.h"
#include "driver/troubles.h"
#include "outbound/classify.h"
#include "outbound/listed_files.h"
#include "outbound/queue.h"
#include "outbound/scanner.h"

namespace {

// The longest part of a line that names a file.
constexpr size_t FlowLineLimit = 255;

bool IsAbsoluteLine(const std::string& line) {
  return IsDelimiter(line[0]) || line[0] == ':' ||
         (line.size() > 1 && line[1] == ':');
}

// fileName without its last component and the delimiter before it.
std::string DirectoryOf(const std::string& fileName) {
  for (size_t i = fileName.size(); i > 0; --i)
    if (IsDelimiter(fileName[i - 1])) return fileName.substr(0, i - 1);
  return std::string();
}

// ClassifyName(name, true) tells bundles and TIC files apart by the shape
// of their names alone, which NameShape gives without the scanner state.
tMailKind KindOfListedFile(const std::string& name) {
  switch (NameShape(name, false, 0)) {
    case ncBundle: return mkArcMail;
    case ncTic: return mkTic;
    default: return mkFile;
  }
}

// line is the reader's own, changed in place.
void CountListedFile(const std::string& fileName, std::string& line,
                     const std::string& flagText) {
  if (line.empty() || (line[0] == ' ' && line.find_first_not_of(' ') == std::string::npos)) return;
  // The mailer marks the line of a file it has sent by overwriting its first
  // character with "~" (binkd after every file of a session): that file has
  // left, whether or not it is still on the disk.
  if (line[0] == '~') return;
  // Prefixes tell the mailer what to do with the file once it is sent.
  if (line[0] == '#' || line[0] == '^') line.erase(0, 1);
  if (line.empty() || !IsAbsoluteLine(line))
    line = DirectoryOf(fileName) + Delimiter() + line;
  if (LogWanted(1)) LogLine("Analyze " + line, 1);

  // A wildcard line counts its first match only.
  const tFoundEntry* entry = LookUpListedFile(line);
  if (!entry) {
    LogLine("File " + line + " not found", 1);
    return;
  }
  if (LogWanted(1)) LogLine("Analyze " + line + " => " + FileStampText(entry->Stamp), 1);
  AddMail(ScannerState().DecodedAddress, KindOfListedFile(line), entry->Size,
          entry->Stamp, flagText);
}

}  // namespace

void ReadFlowFile(const std::string& dir, const std::string& listedDir, const std::string& name,
                  const std::string& listedName, const std::string& flagText) {
  std::string& fileName = ScannerState().FlowFileName;
  fileName.assign(listedDir).append(listedName);
  std::unique_ptr<tFile> file = Platform().OpenFile(fileName, tOpenMode::Read);
  // Told, like the lines that follow, under the directory as the log shows it.
  if (listedDir != dir) fileName.assign(dir).append(listedName);
  if (!file) {
    // One that has vanished since the listing has nothing left to count.
    const tFailure failure = Platform().LastFailure();
    if (!failure.Missing) TellUnreadable(fileName, failure.Reason);
    return;
  }
  // Upper-casing keeps the length: the name is written over the listed one.
  if (name != listedName) {
    if (fileName.size() == dir.size() + name.size())
      name.copy(&fileName[dir.size()], name.size());
    else
      fileName.replace(dir.size(), std::string::npos, name);
  }
  if (LogWanted(1)) LogLine("Analyze " + fileName, 1);
  tLineReader reader(std::move(file));
  std::string& line = ScannerState().FlowLine;
  tLineReader::tResult result;
  while ((result = reader.ReadLine(line, FlowLineLimit)) == tLineReader::lrLine)
    CountListedFile(fileName, line, flagText);
  if (result == tLineReader::lrError) TellUnreadable(fileName, Platform().LastFailure().Reason);
  reader.Close();
}
