// The packet: its name, the 58-byte header with the point rule, the packed
// message header, the text with its echomail trailer, and the free-name
// rule that keeps an existing packet.
#include "report/packet_writer.h"
#include "unit/report_test_support.h"

namespace {

const std::string Program =
    "\x01Program: Vantor (WinNT)  V 2.11 (full 32 bits / 64 bits comp)\r";
const std::string MsgId = "499180E1";  // 2026-12-20 12:00 UTC, process 4321

// 20 Dec, 12:00:00: day 0x14, hour 0x0C, minute and second 0.
const char* const ClockName = "41C00000.PKT";

}  // namespace

// Each byte is written with its low digit first: 60 is 0x3C and becomes "C3".
TEST(PacketName, HexBytesLowNibbleFirst) {
  EXPECT_EQ(HexByteLowFirst(0x1E), "E1");
  EXPECT_EQ(HexByteLowFirst(0x00), "00");
  EXPECT_EQ(HexByteLowFirst(0xFF), "FF");
  EXPECT_EQ(HexByteLowFirst(60), "C3");
  tTestEnvironment env;
  struct tCase {
    tDateTime When;
    const char* Name;
  };
  // The name is made of day, hour, minute and second. The 31st at 23:59:59 is 1F 17 3B 3B and
  // gives F171B3B3. Year and month are not in it, so the same day and time in another month gives
  // the same name.
  for (const tCase& c : {tCase{{2026, 1, 1, 0, 0, 0, 0}, "/out/10000000.PKT"},
                         tCase{{2026, 1, 31, 23, 59, 59, 0}, "/out/F171B3B3.PKT"},
                         tCase{{1999, 6, 15, 9, 5, 30, 0}, "/out/F09050E1.PKT"}})
    EXPECT_EQ(PacketFileName("/out", c.When), c.Name);
}

class Packet : public tDeliveryTest {
 protected:
  void SetUp() override {
    tDeliveryTest::SetUp();
    Dir.MakeDir("out");
  }
  std::string Out() const { return Dir / "out"; }
  std::string Written(const char* name = ClockName) const {
    // Exactly one file may be there, so each test that reads its packet through Written also
    // proves that no temporary was left.
    EXPECT_EQ(NamesIn(Out()), Names({name}));
    return Dir.Read(std::string("out/") + name);
  }
};

// For netmail from a point the packet header carries 0xFFFF as the origin net and the real net in
// phAuxNet. The message header inside keeps the real net.
TEST_F(Packet, NetmailFromAPointUsesTheFakeNet) {
  Config->FromAddress = Address("2:5020/1.3");
  Config->ToAddress = Address("2:5020/1.0");
  Lines({"Queue empty"});
  Deliver(rkPacket, Out(), "NETMAIL", "SECRET");
  const std::string p = Written();

  EXPECT_EQ(WordAt(p, phOrigNode), 1);
  EXPECT_EQ(WordAt(p, phDestNode), 1);
  EXPECT_EQ(WordAt(p, phYear), 2026);
  // Months count from 0 in this header, so December is 11.
  EXPECT_EQ(WordAt(p, phMonth), 11);
  EXPECT_EQ(WordAt(p, phDay), 20);
  EXPECT_EQ(WordAt(p, phHour), 12);
  EXPECT_EQ(WordAt(p, phMinute), 0);
  EXPECT_EQ(WordAt(p, phSecond), 0);
  EXPECT_EQ(WordAt(p, phBaud), 2400);
  EXPECT_EQ(WordAt(p, phPacketType), 2);
  EXPECT_EQ(WordAt(p, phOrigNet), 0xFFFF);
  EXPECT_EQ(WordAt(p, phDestNet), 5020);
  EXPECT_EQ(p.substr(phProductLow, 2), std::string(2, '\0'));
  // A shorter password is filled up with NULs. The length has to be given, or std::string would
  // stop at the first NUL of the literal.
  EXPECT_EQ(p.substr(phPassword, 8), std::string("SECRET\0\0", 8));
  EXPECT_EQ(WordAt(p, phQOrigZone), 2);
  EXPECT_EQ(WordAt(p, phQDestZone), 2);
  EXPECT_EQ(WordAt(p, phAuxNet), 5020);
  // The copy holds the two bytes of phCapability in swapped order: 0x0100 against 0x0001.
  EXPECT_EQ(WordAt(p, phCapabilityCopy), 0x0100);
  EXPECT_EQ(p.substr(phProductHigh, 2), std::string(2, '\0'));
  EXPECT_EQ(WordAt(p, phCapability), 0x0001);
  EXPECT_EQ(WordAt(p, phOrigZone), 2);
  EXPECT_EQ(WordAt(p, phDestZone), 2);
  EXPECT_EQ(WordAt(p, phOrigPoint), 3);
  EXPECT_EQ(WordAt(p, phDestPoint), 0);
  EXPECT_EQ(p.substr(phProductData, 4), "2.11");

  // The message starts right after the packet header, and the pm offsets count from here.
  const std::string m = p.substr(PacketHeaderSize);
  EXPECT_EQ(WordAt(m, pmType), 2);
  EXPECT_EQ(WordAt(m, pmOrigNode), 1);
  EXPECT_EQ(WordAt(m, pmDestNode), 1);
  EXPECT_EQ(WordAt(m, pmOrigNet), 5020);  // the real net here
  EXPECT_EQ(WordAt(m, pmDestNet), 5020);
  EXPECT_EQ(WordAt(m, pmAttribute), 0);
  EXPECT_EQ(WordAt(m, pmCost), 0);
  // The 52 bytes are the 19-character date and three names, each with its NUL: 20 + 6 + 13 + 13.
  // There is no TOPT, as the destination's point is 0. Of the three NULs at the end, one closes
  // the text and a zero word closes the packet.
  EXPECT_EQ(m.substr(pmDateTime),
            std::string("20 Dec 26  12:00:00\0Sysop\0Vantor Robot\0Queue report\0", 52) +
                "\x01INTL 2:5020/1 2:5020/1\r"
                "\x01MSGID: 2:5020/1.3 " + MsgId + "\r"
                "\x01PID: VNT32 2.0\r"
                "\x01" "FMPT 3\r" + Program +
                "Queue empty\r"
                "\r---\r"
                " * Origin: Test station (2:5020/1.3)\r"
                "SEEN-BY: 5020/1\r"
                "\x01PATH: 5020/1\r" + std::string(3, '\0'));
}

// Echomail starts its text with AREA, in capitals whatever the caller passed, and has no INTL
// line. Without a password the field is all NULs.
TEST_F(Packet, EchomailFromANode) {
  Config->FromAddress = Address("2:5020/1.0");
  Config->ToAddress = Address("2:5020/100.0");
  Lines({"one", "two"});
  Deliver(rkPacket, Out(), "my.echo");
  const std::string p = Written();
  EXPECT_EQ(WordAt(p, phBaud), 0);
  EXPECT_EQ(WordAt(p, phAuxNet), 0);
  EXPECT_EQ(WordAt(p, phOrigNet), 5020);
  EXPECT_EQ(WordAt(p, phDestNode), 100);
  EXPECT_EQ(p.substr(phPassword, 8), std::string(8, '\0'));
  // 37 is the size of the message header with empty names; 5, 12 and 12 are the lengths of the
  // three names.
  const size_t text = PacketHeaderSize + 37 + 5 + 12 + 12;
  EXPECT_EQ(p.substr(text),
            "AREA:MY.ECHO\r"
            "\x01MSGID: 2:5020/1.0 " + MsgId + "\r"
            "\x01PID: VNT32 2.0\r" + Program +
            "one\rtwo\r"
            "\r---\r"
            " * Origin: Test station (2:5020/1.0)\r"
            "SEEN-BY: 5020/1\r"
            "\x01PATH: 5020/1\r" + std::string(3, '\0'));
}

// The fake net belongs to netmail only. In echomail the point shows in phOrigPoint, and no FMPT
// line is written.
TEST_F(Packet, EchomailFromAPointKeepsTheRealNet) {
  Config->FromAddress = Address("2:5020/1.3");
  Lines({"x"});
  Deliver(rkPacket, Out(), "MY.ECHO");
  const std::string p = Written();
  EXPECT_EQ(WordAt(p, phOrigNet), 5020);
  EXPECT_EQ(WordAt(p, phAuxNet), 0);
  EXPECT_EQ(WordAt(p, phBaud), 0);
  EXPECT_EQ(WordAt(p, phOrigPoint), 3);
  EXPECT_EQ(p.find("FMPT"), std::string::npos);
}

// Eight characters fill the field completely. A NUL written after them would damage the zone word
// that follows, hence the check of phQOrigZone.
TEST_F(Packet, PasswordOfEightCharactersHasNoTerminator) {
  Lines({"x"});
  Deliver(rkPacket, Out(), "NETMAIL", "ABCDEFGH");
  const std::string p = Written();
  EXPECT_EQ(p.substr(phPassword, 8), "ABCDEFGH");
  EXPECT_EQ(WordAt(p, phQOrigZone), 2);
}

// Seven words make 14 bytes, the date with its NUL 20, and each empty name still has its own NUL:
// 14 + 20 + 3 = 37.
TEST_F(Packet, EmptyNamesGiveA37ByteMessageHeader) {
  Config->ToName = "";
  Config->FromName = "";
  Config->Subject = "";
  Lines({"x"});
  Deliver(rkPacket, Out(), "MY.ECHO");
  const std::string p = Written();
  EXPECT_EQ(p.substr(PacketHeaderSize + 14, 23), std::string("20 Dec 26  12:00:00\0\0\0\0", 23));
  EXPECT_EQ(p.substr(PacketHeaderSize + 37, 5), "AREA:");
}

// When the clock's name is taken, the seconds byte goes on from 60, which no clock second uses. 60
// is "C3" and taken under another case, so 61, 0x3D, gives "D3".
TEST_F(Packet, ExistingPacketIsKeptAndTheNextFreeNameUsed) {
  Dir.Write("out/41C00000.PKT", "first");
  Dir.Write("out/41C000C3.pkt", "second");  // seconds byte 60, in another case
  Lines({"x"});
  Deliver(rkPacket, Out(), "MY.ECHO");
  EXPECT_EQ(NamesIn(Out()), Names({"41C00000.PKT", "41C000C3.pkt", "41C000D3.PKT"}));
  EXPECT_EQ(Dir.Read("out/41C00000.PKT"), "first");
  EXPECT_EQ(Dir.Read("out/41C000C3.pkt"), "second");
  // The header keeps the clock's second.
  EXPECT_EQ(WordAt(Dir.Read("out/41C000D3.PKT"), phSecond), 0);
}

TEST_F(Packet, AllNamesTakenWritesNothing) {
  Dir.Write("out/41C00000.PKT", "x");
  // The counter is unsigned and not uint8_t, since a byte is never above 255 and the loop would
  // not end. With the clock's name this takes all 197 candidates.
  for (unsigned s = 60; s <= 255; ++s) Dir.Write("out/41C000" + HexByteLowFirst(uint8_t(s)) + ".PKT", "x");
  const size_t before = NamesIn(Out()).size();
  Lines({"x"});
  Deliver(rkPacket, Out(), "MY.ECHO");
  EXPECT_EQ(NamesIn(Out()).size(), before);
  EXPECT_EQ(LeftoverTemporaries(Dir.Path()), 0);
  // The log gives the clock's name, not the last one tried.
  EXPECT_EQ(LogLines()[1], "\x10 Can't create report file " + Out() + "/41C00000.PKT");
}

// The test clock stands still between the two deliveries, so both ask for the same name.
TEST_F(Packet, SecondDeliveryInTheSameSecondKeepsTheFirst) {
  Lines({"first"});
  Deliver(rkPacket, Out(), "MY.ECHO");
  Lines({"second"});
  Deliver(rkPacket, Out(), "MY.ECHO");
  EXPECT_EQ(NamesIn(Out()), Names({"41C00000.PKT", "41C000C3.PKT"}));
  EXPECT_NE(Dir.Read("out/41C00000.PKT").find("first\r"), std::string::npos);
  EXPECT_NE(Dir.Read("out/41C000C3.PKT").find("second\r"), std::string::npos);
}

TEST_F(Packet, MissingDirectoryIsLogged) {
  Lines({"x"});
  Deliver(rkPacket, Dir / "gone", "MY.ECHO");
  EXPECT_FALSE(std::filesystem::exists(Dir / "gone"));
  // The parentheses keep the commas of the list from splitting it into several macro arguments.
  EXPECT_EQ(LogLines(), (std::vector<std::string>{
                            "Write report to disk",
                            "\x10 Can't create report file " + Dir / "gone/41C00000.PKT",
                            "Complete!"}));
}

TEST_F(Packet, FullDiskLeavesNoPartialPacket) {
  const std::string dir = Dir / "tiny";
  tScratchMount mount(dir, "size=16k");
  SKIP_UNLESS_MOUNTED(mount);
  Dir.Write("tiny/41C00000.PKT", "older packet");
  // 400 lines of 201 bytes, each with a CR only, make 80400 bytes for a 16k disk.
  for (int i = 0; i < 400; ++i) AddReportLine(std::string(200, 'p'));
  Deliver(rkPacket, dir, "MY.ECHO");
  // Neither a temporary nor the next free name, 41C000C3.PKT, may be left behind. The log below
  // still gives the clock's name, although an older packet holds it.
  EXPECT_EQ(NamesIn(dir), Names({"41C00000.PKT"}));
  EXPECT_EQ(Dir.Read("tiny/41C00000.PKT"), "older packet");
  EXPECT_EQ(LogLines()[1], "\x10 Can't write to report file " + dir + "/41C00000.PKT");
}
