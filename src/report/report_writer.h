// The report writers: one base class that writes the plain file and the
// parts every message form shares, and one descendant per message form.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/platform.h"

// Why a writer gave up, for its log line.
enum tWriteFailure : uint8_t {
  wfNone,    // nothing to write: no line is logged
  wfCreate,  // the file could not be created or put in place
  wfWrite,   // a write to the file failed
};

// Longest output file name the writers produce.
constexpr size_t MaxFileNameLength = 255;

class tReportWriter {
 public:
  // name: the full output file name; headerSize: bytes of the fixed header.
  tReportWriter(const std::string& name, uint16_t headerSize);
  tReportWriter(const std::string& name, uint16_t headerSize, const tDateTime& now);
  virtual ~tReportWriter();
  tReportWriter(const tReportWriter&) = delete;
  tReportWriter& operator=(const tReportWriter&) = delete;

  virtual void Run();
  // Whether the report is written as a message (stored message or packet)
  // rather than as a plain file: decides the Program line, the trailer and
  // the line end of the body.
  virtual bool WritesMessage() const { return false; }
  virtual void OpenOutput();
  virtual void WriteHeader();
  virtual void WriteKludges();
  virtual void WriteIntl();
  virtual void WriteMsgId();
  virtual void WritePid();
  virtual void WriteFmpt();
  virtual void WriteTopt();
  virtual void WriteBody();
  virtual void WriteTrailer();
  virtual void WriteSeenBy();
  virtual void WritePath();
  virtual void WriteText(const std::string& text);
  virtual void CloseOutput();

  void WriteProgramLine();
  // True when there were lines to write and they did not reach their file.
  bool Undelivered = false;
  // The date text of the message; also sets StampDate and StampTime.
  std::string MessageDateText();

  uint16_t StampTime = 0;
  uint16_t StampDate = 0;
  std::vector<uint8_t> Header;
  uint16_t HeaderSize = 0;
  bool Failed = false;
  std::string FileName;
  std::unique_ptr<tFile> OutFile;

 protected:
  // Called when FileName exists already and may not be replaced: moves
  // FileName to the next name of the form, false when there is none left.
  virtual bool NextFreeName() { return false; }

  // The date and time of this delivery, read once so that every field
  // of one file tells the same moment.
  tDateTime Now;
  // The plain file replaces an older report; messages and packets never
  // replace anything.
  bool ReplaceExisting = true;
  // False when the descendant found no usable name (the writer then logs
  // that it cannot create the file).
  bool NameUsable = true;

 private:
  void Fail(tWriteFailure failure);
  bool CreateTemporary();
  void WriteInPlace(tOpenMode mode);
  bool PutInPlace();
  void Abandon();

  std::string TargetName;     // the name as first computed, for the log
  std::string TemporaryName;  // where the file grows until it is complete
                              // (none when it is written in place)
  bool DirectoryDenied = false;
  tWriteFailure Failure = wfNone;
};

// The directory part of a path, with its delimiter; "" when it has none.
std::string DirectoryPart(const std::string& path);

// Little-endian fields of the fixed binary headers.
void PutWord(std::vector<uint8_t>& buffer, size_t offset, uint16_t value);
// The characters of text, at most capacity of them, without a terminator;
// the bytes after them keep their value (0 in a fresh header).
void PutText(std::vector<uint8_t>& buffer, size_t offset, const std::string& text,
             size_t capacity);
