/*
 * Writes the report as a packet holding one message. Run fills both headers and then hands over to
 * tReportWriter::Run, which calls the overrides here in turn: WriteHeader, WriteKludges and, after
 * body and trailer, CloseOutput. The bytes go to a temporary file that the base renames at the
 * end, asking NextFreeName for another name while the current one is taken.
 */
#include "report/packet_writer.h"

#include "config/config.h"
#include "config/text.h"
#include "driver/version.h"
#include "report/control_lines.h"

namespace {

// Name lengths as the stored fields hold them.
constexpr size_t NameCapacity = 36;
constexpr size_t SubjectCapacity = 72;

std::string NamePrefix(const std::string& path, const tDateTime& when) {
  return path + Platform().Delimiter() + HexByteLowFirst(uint8_t(when.Day)) +
         HexByteLowFirst(uint8_t(when.Hour)) + HexByteLowFirst(uint8_t(when.Minute));
}

uint16_t PackedHeaderSize() {
  // 37 is the 34 bytes before the names plus a closing 0 for each of the three texts. The cuts
  // must match those in BuildHeader, or its texts would run past the buffer. Texts of 4, 5 and 6
  // characters give 52, which is also where BuildHeader's offset ends.
  return uint16_t(37 + CutText(Config->ToName, NameCapacity).size() +
                  CutText(Config->FromName, NameCapacity).size() +
                  CutText(Config->Subject, SubjectCapacity).size());
}

}  // namespace

std::string HexByteLowFirst(uint8_t b) {
  static const char Digits[] = "0123456789ABCDEF";
  return std::string(1, Digits[b & 15]) + Digits[b >> 4];
}

std::string PacketFileName(const std::string& path, const tDateTime& when) {
  return NamePrefix(path, when) + HexByteLowFirst(uint8_t(when.Second)) + ".PKT";
}

// One clock reading serves both the file name and the header's date, so the two agree.
tPacketWriter::tPacketWriter() : tPacketWriter(Platform().LocalNow()) {}

tPacketWriter::tPacketWriter(const tDateTime& now)
    : tReportWriter(PacketFileName(Config->Area.Path, now), PacketHeaderSize, now),
      MsgHeaderSize(PackedHeaderSize()) {
  MsgHeader.assign(MsgHeaderSize, 0);
  // Makes PutInPlace try NextFreeName instead of replacing a packet that already has this name.
  ReplaceExisting = false;
}

bool tPacketWriter::IsNetmail() const { return Config->Area.Tag == "NETMAIL"; }

void tPacketWriter::Run() {
  // WriteHeader only copies the buffers, so they must be filled before the base run starts.
  BuildHeader();
  tReportWriter::Run();
}

void tPacketWriter::BuildHeader() {
  const tConfig& config = *Config;
  const tAddress& from = config.FromAddress;
  const tAddress& to = config.ToAddress;
  // A point sending netmail shows the fake net of FSC-0048 in origNet and
  // its real net in auxNet.
  const bool pointRule = from.Point != 0 && IsNetmail();

  PutWord(Header, phOrigNode, from.Node);
  PutWord(Header, phDestNode, to.Node);
  PutWord(Header, phYear, Now.Year);
  // The header counts months from 0: November is stored as 10.
  PutWord(Header, phMonth, uint16_t(Now.Month - 1));
  PutWord(Header, phDay, Now.Day);
  PutWord(Header, phHour, Now.Hour);
  PutWord(Header, phMinute, Now.Minute);
  PutWord(Header, phSecond, Now.Second);
  PutWord(Header, phBaud, pointRule ? 2400 : 0);
  PutWord(Header, phPacketType, 2);
  PutWord(Header, phOrigNet, pointRule ? 0xFFFF : from.Net);
  PutWord(Header, phDestNet, to.Net);
  PutText(Header, phPassword, config.Area.Password, 8);
  PutWord(Header, phQOrigZone, from.Zone);
  PutWord(Header, phQDestZone, to.Zone);
  PutWord(Header, phAuxNet, pointRule ? from.Net : 0);
  PutWord(Header, phCapabilityCopy, 0x0100);
  PutWord(Header, phCapability, 0x0001);
  PutWord(Header, phOrigZone, from.Zone);
  PutWord(Header, phDestZone, to.Zone);
  PutWord(Header, phOrigPoint, from.Point);
  PutWord(Header, phDestPoint, to.Point);
  PutText(Header, phProductData, VersionNumber, 4);

  PutWord(MsgHeader, pmType, 2);
  PutWord(MsgHeader, pmOrigNode, from.Node);
  PutWord(MsgHeader, pmDestNode, to.Node);
  PutWord(MsgHeader, pmOrigNet, from.Net);
  PutWord(MsgHeader, pmDestNet, to.Net);
  // 19 characters from offset 14 leave byte 33 as the 0 that ends the date.
  PutText(MsgHeader, pmDateTime, MessageDateText(), 19);
  size_t at = pmNames;
  for (const std::string& text : {CutText(config.ToName, NameCapacity),
                                  CutText(config.FromName, NameCapacity),
                                  CutText(config.Subject, SubjectCapacity)}) {
    PutText(MsgHeader, at, text, text.size());
    // The byte skipped here is still 0 from the constructor and ends the text.
    at += text.size() + 1;
  }
}

void tPacketWriter::WriteHeader() {
  tReportWriter::WriteHeader();
  WriteText(std::string(MsgHeader.begin(), MsgHeader.end()));
}

void tPacketWriter::WriteKludges() {
  if (IsNetmail()) {
    WriteIntl();
    WriteMsgId();
    WritePid();
    WriteFmpt();
    WriteTopt();
  } else {
    WriteText(AreaLine(Config->Area.Tag));
    WriteMsgId();
    WritePid();
  }
  WriteProgramLine();
}

void tPacketWriter::CloseOutput() {
  if (!Failed) WriteSeenBy();
  if (!Failed) WritePath();
  // The end of the message text, then the 16-bit 0 that ends the packet.
  WriteText(std::string(3, '\0'));
  tReportWriter::CloseOutput();
}

bool tPacketWriter::NextFreeName() {
  // One byte holds no more than 255. Counting from 59, the first spare name ends in C3 (60), and
  // after 196 names PutInPlace gives up.
  if (SpareSeconds >= 255) return false;
  ++SpareSeconds;
  FileName = NamePrefix(Config->Area.Path, Now) + HexByteLowFirst(uint8_t(SpareSeconds)) + ".PKT";
  return true;
}
