/*
 * Fills the fixed header of a stored message from Config and leaves the file itself to the base
 * writer. Construction settles number and file name, Run completes the header before the base
 * takes over, and NextFreeName moves both on when the name is taken. The descendants supply
 * destination, attribute and control lines.
 */
#include "report/stored_message_writer.h"

#include "config/config.h"
#include "report/message_number.h"

// The number is fetched once and passed on, because the base needs the file name before the Number
// member is initialized.
tStoredMessageWriter::tStoredMessageWriter(const tAddress& destination, uint16_t attribute)
    : tStoredMessageWriter(NextMessageNumber(Config->Area.Path), destination, attribute) {}

tStoredMessageWriter::tStoredMessageWriter(uint32_t number, const tAddress& destination,
                                           uint16_t attribute)
    : tReportWriter(MessageFileName(Config->Area.Path, number), StoredHeaderSize),
      Number(number),
      Destination(destination),
      Attribute(attribute) {
  ReplaceExisting = false;
  NameUsable = Number <= MaxMessageNumber;
}

void tStoredMessageWriter::Run() {
  BuildHeader();
  tReportWriter::Run();
}

void tStoredMessageWriter::BuildHeader() {
  PutText(Header, smFromUserName, Config->FromName, 36);
  PutText(Header, smToUserName, Config->ToName, 36);
  PutText(Header, smSubject, Config->Subject, 72);
  // Must run before the date words below are stored, since this call sets StampDate and StampTime.
  PutText(Header, smDateTime, MessageDateText(), 19);
  PutWord(Header, smTimesRead, 1);
  PutWord(Header, smDestNode, Destination.Node);
  PutWord(Header, smOrigNode, Config->FromAddress.Node);
  PutWord(Header, smOrigNet, Config->FromAddress.Net);
  PutWord(Header, smDestNet, Destination.Net);
  PutWord(Header, smDateWritten, StampDate);
  PutWord(Header, smDateWritten + 2, StampTime);
  PutWord(Header, smAttribute, Attribute);
}

// The number after a message that appeared under our name meanwhile.
bool tStoredMessageWriter::NextFreeName() {
  // At the limit both Number and FileName keep their values.
  if (Number >= MaxMessageNumber) return false;
  FileName = MessageFileName(Config->Area.Path, ++Number);
  return true;
}

tNetmailWriter::tNetmailWriter()
    : tStoredMessageWriter(Config->ToAddress, maPrivate | maKillSent | maLocal) {}

void tNetmailWriter::WriteKludges() {
  WriteIntl();
  WriteMsgId();
  WritePid();
  WriteFmpt();
  WriteTopt();
  WriteProgramLine();
}

tAreaMsgWriter::tAreaMsgWriter() : tStoredMessageWriter(Config->FromAddress, maLocal) {}

void tAreaMsgWriter::WriteKludges() {
  // Origin and destination are the same node here, so no addressing lines are written.
  WriteMsgId();
  WritePid();
  WriteProgramLine();
}
