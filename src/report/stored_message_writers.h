// Stored messages (*.MSG): a netmail to ToAddress in a netmail directory,
// or a local message in a message-area directory.
#pragma once

#include <cstdint>

#include "report/report_writer.h"

constexpr uint16_t StoredHeaderSize = 190;

// Offsets of the stored-message header.
enum : size_t {
  smFromUserName = 0,
  smToUserName = 36,
  smSubject = 72,
  smDateTime = 144,
  smTimesRead = 164,
  smDestNode = 166,
  smOrigNode = 168,
  smCost = 170,
  smOrigNet = 172,
  smDestNet = 174,
  smDateWritten = 176,  // date word, then time word
  smDateArrived = 180,
  smReplyTo = 184,
  smAttribute = 186,
  smNextReply = 188,
};

enum : uint16_t {
  maPrivate = 0x0001,
  maKillSent = 0x0080,
  maLocal = 0x0100,
};

class tNetmailWriter : public tReportWriter {
 public:
  tNetmailWriter();
  void Run() override;
  void WriteKludges() override;
  void BuildHeader();

 protected:
  bool NextFreeName() override;

 private:
  explicit tNetmailWriter(uint32_t number);
  uint32_t Number;
};

class tAreaMsgWriter : public tReportWriter {
 public:
  tAreaMsgWriter();
  void Run() override;
  void WriteKludges() override;
  void BuildHeader();

 protected:
  bool NextFreeName() override;

 private:
  explicit tAreaMsgWriter(uint32_t number);
  uint32_t Number;
};
