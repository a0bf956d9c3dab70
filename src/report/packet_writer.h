// A type 2 packet (*.PKT) with the type 2+ additions, holding the report
// as one netmail (Tag NETMAIL) or echomail message.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "report/report_writer.h"

constexpr uint16_t PacketHeaderSize = 58;

// Offsets of the packet header.
enum : size_t {
  phOrigNode = 0,
  phDestNode = 2,
  phYear = 4,
  phMonth = 6,
  phDay = 8,
  phHour = 10,
  phMinute = 12,
  phSecond = 14,
  phBaud = 16,
  phPacketType = 18,
  phOrigNet = 20,
  phDestNet = 22,
  phProductLow = 24,
  phRevisionMajor = 25,
  phPassword = 26,
  phQOrigZone = 34,
  phQDestZone = 36,
  phAuxNet = 38,
  phCapabilityCopy = 40,
  phProductHigh = 42,
  phRevisionMinor = 43,
  phCapability = 44,
  phOrigZone = 46,
  phDestZone = 48,
  phOrigPoint = 50,
  phDestPoint = 52,
  phProductData = 54,
};

// Offsets of the packed message header.
enum : size_t {
  pmType = 0,
  pmOrigNode = 2,
  pmDestNode = 4,
  pmOrigNet = 6,
  pmDestNet = 8,
  pmAttribute = 10,
  pmCost = 12,
  pmDateTime = 14,
  pmNames = 34,  // ToName, FromName, Subject, each ending in a 0 byte
};

// b as two capital hexadecimal digits, low nibble first: 0x1E gives "E1".
std::string HexByteLowFirst(uint8_t b);

// Path + delimiter + HexByteLowFirst of day, hour, minute and second + ".PKT".
std::string PacketFileName(const std::string& path, const tDateTime& when);

class tPacketWriter : public tReportWriter {
 public:
  tPacketWriter();
  void Run() override;
  bool WritesMessage() const override { return true; }
  void WriteHeader() override;
  void WriteKludges() override;
  void CloseOutput() override;
  void BuildHeader();

  std::vector<uint8_t> MsgHeader;
  uint16_t MsgHeaderSize = 0;

 protected:
  bool NextFreeName() override;

 private:
  explicit tPacketWriter(const tDateTime& now);
  bool IsNetmail() const;
  // The value of the name's seconds byte once the clock's name is taken:
  // 60 to 255, which no clock produces.
  unsigned SpareSeconds = 59;
};
