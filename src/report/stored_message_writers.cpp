/*
 * Two independent writers produce stored messages, sharing helpers for the common header fields
 * and for stepping to another number. Each constructor derives the file name from a message
 * number, and Run fills the header before handing over to the base writer. Each writer then adds
 * its own destination, attribute and control lines.
 */
#include "report/stored_message_writers.h"

#include "config/config.h"
#include "report/header_bytes.h"
#include "report/message_number.h"

namespace {

// Fills the parts that both forms share; the destination and the attribute
// are the caller's.
void FillStoredHeader(tReportWriter& writer) {
  std::vector<uint8_t>& header = writer.Header;
  PutText(header, smFromUserName, Config->FromName, 36);
  PutText(header, smToUserName, Config->ToName, 36);
  PutText(header, smSubject, Config->Subject, 72);
  // Sets StampDate and StampTime for the words stored below, so it has to come first. The text
  // takes at most bytes 144 to 162, which leaves byte 163 at 0 before the next field at 164.
  PutText(header, smDateTime, writer.MessageDateText(), 19);
  PutWord(header, smTimesRead, 1);
  PutWord(header, smOrigNode, Config->FromAddress.Node);
  PutWord(header, smOrigNet, Config->FromAddress.Net);
  PutWord(header, smDateWritten, writer.StampDate);
  PutWord(header, smDateWritten + 2, writer.StampTime);
}

// The number after a message that appeared under our name meanwhile.
bool AdvanceMessageName(uint32_t& number, std::string& fileName) {
  // The number is the writer's own, so repeated calls keep counting up: 12 gives 13, then 14. At
  // the limit number and name stay unchanged.
  if (number >= MaxMessageNumber) return false;
  fileName = MessageFileName(Config->Area.Path, ++number);
  return true;
}

}  // namespace

tNetmailWriter::tNetmailWriter() : tNetmailWriter(NextMessageNumber(Config->Area.Path)) {}

tNetmailWriter::tNetmailWriter(uint32_t number)
    : tReportWriter(MessageFileName(Config->Area.Path, number), StoredHeaderSize),
      Number(number) {
  ReplaceExisting = false;
  // The base already holds a name by now, so a number past the limit can only be flagged here.
  NameUsable = Number <= MaxMessageNumber;
}

void tNetmailWriter::Run() {
  BuildHeader();
  tReportWriter::Run();
}

void tNetmailWriter::BuildHeader() {
  FillStoredHeader(*this);
  PutWord(Header, smDestNode, Config->ToAddress.Node);
  PutWord(Header, smDestNet, Config->ToAddress.Net);
  // The flags combine to 0x0181, stored low byte first: 0x81 at offset 186, 0x01 at 187.
  PutWord(Header, smAttribute, maPrivate | maKillSent | maLocal);
}

void tNetmailWriter::WriteKludges() {
  WriteIntl();
  WriteMsgId();
  WritePid();
  WriteFmpt();
  WriteTopt();
  WriteProgramLine();
}

bool tNetmailWriter::NextFreeName() { return AdvanceMessageName(Number, FileName); }

tAreaMsgWriter::tAreaMsgWriter() : tAreaMsgWriter(NextMessageNumber(Config->Area.Path)) {}

tAreaMsgWriter::tAreaMsgWriter(uint32_t number)
    : tReportWriter(MessageFileName(Config->Area.Path, number), StoredHeaderSize),
      Number(number) {
  ReplaceExisting = false;
  NameUsable = Number <= MaxMessageNumber;
}

void tAreaMsgWriter::Run() {
  BuildHeader();
  tReportWriter::Run();
}

void tAreaMsgWriter::BuildHeader() {
  FillStoredHeader(*this);
  // The destination repeats the origin, so the message stays on the system's own node.
  PutWord(Header, smDestNode, Config->FromAddress.Node);
  PutWord(Header, smDestNet, Config->FromAddress.Net);
  PutWord(Header, smAttribute, maLocal);
}

void tAreaMsgWriter::WriteKludges() {
  WriteMsgId();
  WritePid();
  WriteProgramLine();
}

bool tAreaMsgWriter::NextFreeName() { return AdvanceMessageName(Number, FileName); }
