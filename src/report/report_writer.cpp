#include "report/report_writer.h"

#include <string_view>

#include "config/config.h"
#include "config/text.h"
#include "driver/console.h"
#include "driver/log.h"
#include "platform/build_info.h"
#include "report/control_lines.h"
#include "report/message_date.h"
#include "report/msgid_serial.h"
#include "template/report_generation.h"

namespace {

// An existing entry of that name marked read-only, which a create on the
// system refuses to replace.
bool IsReadOnlyEntry(const std::string& path) {
  const std::string name = UpCaseText(path.substr(DirectoryPart(path).size()));
  if (name.empty() || name.find_first_of("*?") != std::string::npos) return false;
  std::vector<tFoundEntry> entries;
  Platform().ListEntries(path, entries);
  for (const tFoundEntry& entry : entries)
    if (UpCaseText(entry.Name) == name && (entry.Attr & faReadOnly)) return true;
  return false;
}

}  // namespace

std::string DirectoryPart(const std::string& path) {
  const size_t cut = path.find_last_of("/\\");
  return cut == std::string::npos ? std::string() : path.substr(0, cut + 1);
}

void PutWord(std::vector<uint8_t>& buffer, size_t offset, uint16_t value) {
  buffer[offset] = uint8_t(value & 0xFF);
  buffer[offset + 1] = uint8_t(value >> 8);
}

void PutText(std::vector<uint8_t>& buffer, size_t offset, const std::string& text,
             size_t capacity) {
  for (size_t i = 0; i < text.size() && i < capacity; ++i)
    buffer[offset + i] = uint8_t(text[i]);
}

tReportWriter::tReportWriter(const std::string& name, uint16_t headerSize)
    : tReportWriter(name, headerSize, Platform().LocalNow()) {}

tReportWriter::tReportWriter(const std::string& name, uint16_t headerSize,
                             const tDateTime& now)
    : HeaderSize(headerSize), FileName(name), Now(now), TargetName(name) {
  if (ReportLines().empty()) Failed = true;
  if (HeaderSize != 0) Header.assign(HeaderSize, 0);
}

tReportWriter::~tReportWriter() {
  if (OutFile || !TemporaryName.empty()) Abandon();
  ReportLines().clear();
}

void tReportWriter::Run() {
  if (Failed) return;
  OpenOutput();
  if (!Failed) WriteHeader();
  if (!Failed) WriteKludges();
  if (!Failed) WriteBody();
  if (!Failed) WriteTrailer();
  if (!Failed) CloseOutput();
  if (Failed) Abandon();
}

void tReportWriter::Fail(tWriteFailure failure) {
  Failed = true;
  if (Failure == wfNone) Failure = failure;
}

// The file grows under a name of its own in the target directory, so that
// no reader ever sees a partial report, message or packet under the real
// name, and the rename into place stays within one file system.
bool tReportWriter::CreateTemporary() {
  tTemporary temporary = Platform().CreateTemporary(DirectoryPart(FileName));
  if (!temporary.File) {
    DirectoryDenied = temporary.Denied;
    return false;
  }
  OutFile = std::move(temporary.File);
  TemporaryName = temporary.Name;
  return true;
}

// A name longer than the limit is refused rather than cut: the cut name
// would be another file, perhaps someone else's.
void tReportWriter::OpenOutput() {
  if (!NameUsable || FileName.size() > MaxFileNameLength) return Fail(wfCreate);
  if (!ReplaceExisting) {
    if (!CreateTemporary()) Fail(wfCreate);
    return;
  }
  // The plain file: a link stays and the file it leads to is replaced; a
  // device or a FIFO is written as it is, never renamed over.
  std::string resolved;
  const tEntryKind kind = Platform().ResolveEntry(FileName, resolved);
  if (kind == tEntryKind::Untrusted || kind == tEntryKind::Directory) return Fail(wfCreate);
  FileName = resolved;
  if (kind == tEntryKind::Existing) return WriteInPlace(tOpenMode::Existing);
  if (kind == tEntryKind::File && IsReadOnlyEntry(FileName)) return Fail(wfCreate);
  if (CreateTemporary()) return;
  // A report file that may be written in a directory that takes no new
  // name is updated where it is.
  if (kind == tEntryKind::File && DirectoryDenied) return WriteInPlace(tOpenMode::Create);
  Fail(wfCreate);
}

void tReportWriter::WriteInPlace(tOpenMode mode) {
  OutFile = Platform().OpenFile(FileName, mode);
  if (!OutFile) Fail(wfCreate);
}

void tReportWriter::WriteHeader() {
  if (HeaderSize == 0) return;
  WriteText(std::string(Header.begin(), Header.end()));
}

void tReportWriter::WriteKludges() { WriteProgramLine(); }

// A message takes the lines as they are, one after another; the plain file
// ends each with a line feed. Either goes out in pieces of many lines: a
// write per line would cost more than making the line did. A piece is as
// large as a file's own buffer, so that it needs no more system writes
// than the lines written one by one did.
void tReportWriter::WriteBody() {
  constexpr size_t PieceSize = 65536;
  const bool message = WritesMessage();
  std::string piece;
  piece.reserve(PieceSize + 512);
  for (std::string_view line : ReportLines()) {
    piece.append(line.data(), line.size());
    if (!message) piece += '\n';
    if (piece.size() < PieceSize) continue;
    WriteText(piece);
    if (Failed) return;
    piece.clear();
  }
  if (!piece.empty()) WriteText(piece);
}

// The control-line operations: each writes its line to the output file,
// or nothing when its condition does not hold.
void tReportWriter::WriteIntl() { WriteText(IntlLine(Config->ToAddress, Config->FromAddress)); }

void tReportWriter::WriteMsgId() {
  WriteText(MsgIdLine(Config->FromAddress, CurrentMsgIdSerial()));
}

void tReportWriter::WritePid() { WriteText(Build().PidLine); }

void tReportWriter::WriteFmpt() { WriteText(FmptLine(Config->FromAddress)); }

void tReportWriter::WriteTopt() { WriteText(ToptLine(Config->ToAddress)); }

void tReportWriter::WriteProgramLine() {
  if (WritesMessage()) WriteText(ProgramLine());
}

void tReportWriter::WriteTrailer() {
  if (!WritesMessage()) return;
  WriteText(TearLine());
  WriteText(OriginLine(Config->Origin, Config->FromAddress));
}

void tReportWriter::WriteSeenBy() { WriteText(SeenByLine(Config->FromAddress)); }

void tReportWriter::WritePath() { WriteText(PathLine(Config->FromAddress)); }

void tReportWriter::WriteText(const std::string& text) {
  if (Failed || !OutFile) return;
  if (!OutFile->Write(text.data(), text.size())) Fail(wfWrite);
}

void tReportWriter::CloseOutput() {
  if (!OutFile) return;
  const bool complete = OutFile->Close();
  OutFile.reset();
  if (!complete) {
    Fail(wfWrite);
  } else if (!TemporaryName.empty() && !PutInPlace()) {
    Fail(wfCreate);
  }
}

bool tReportWriter::PutInPlace() {
  for (;;) {
    // (A plain file's name may have grown longer through its links.)
    if (!ReplaceExisting && FileName.size() > MaxFileNameLength) return false;
    if (ReplaceExisting || !Platform().EntryExists(FileName)) {
      if (Platform().RenameEntry(TemporaryName, FileName, ReplaceExisting)) {
        TemporaryName.clear();
        return true;
      }
      // Lost a race for the name, or the name cannot be used at all.
      if (ReplaceExisting || !Platform().EntryExists(FileName)) return false;
    }
    if (!NextFreeName()) return false;
  }
}

void tReportWriter::Abandon() {
  if (OutFile) {
    OutFile->Close();
    OutFile.reset();
  }
  if (!TemporaryName.empty()) {
    Platform().RemoveEntry(TemporaryName);
    TemporaryName.clear();
  }
  if (Failure != wfNone) {
    const std::string text = std::string(Failure == wfCreate ? "Can't create" : "Can't write to") +
                             " report file " + TargetName;
    LogLine("\x10 " + text, 0);
    // Shown on the console too, unless the log is the console already.
    if (!LogStatus().LogToConsole) WriteColouredLine(WarningPrefix() + text);
    Undelivered = true;
  }
  Failure = wfNone;
}

std::string tReportWriter::MessageDateText() {
  const tDosStamp stamp = DosStampOf(Now);
  StampDate = stamp.Date;
  StampTime = stamp.Time;
  return MessageDateTextOf(Now);
}
