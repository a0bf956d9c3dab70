// Stored messages (*.MSG): a netmail to ToAddress in a netmail directory,
// or a local message in a message-area directory.
#pragma once

#include <cstdint>

#include "config/address.h"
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

// What the two forms share: the message number and the file name, the
// header but for its destination and attribute, and the Run order.
class tStoredMessageWriter : public tReportWriter {
 public:
  void Run() override;
  bool WritesMessage() const override { return true; }
  void BuildHeader();

 protected:
  // destination: whose node and net the header names as the destination.
  tStoredMessageWriter(const tAddress& destination, uint16_t attribute);
  bool NextFreeName() override;

 private:
  tStoredMessageWriter(uint32_t number, const tAddress& destination, uint16_t attribute);
  uint32_t Number;
  tAddress Destination;
  uint16_t Attribute;
};

// A netmail to ToAddress: private, kill/sent, local.
class tNetmailWriter : public tStoredMessageWriter {
 public:
  tNetmailWriter();
  void WriteKludges() override;
};

// A local message in an area, from and to the system's own node.
class tAreaMsgWriter : public tStoredMessageWriter {
 public:
  tAreaMsgWriter();
  void WriteKludges() override;
};
