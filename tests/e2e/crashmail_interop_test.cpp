// Interoperability with a real FidoNet tosser, Debian's crashmail: it
// tosses our packets into its *.msg areas and exports our stored netmail.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "support/crashmail.h"
#include "support/run_program.h"
#include "unit/report_test_support.h"

namespace {


// Text of a 0-terminated field of at most size bytes.
std::string CText(const std::string& bytes, size_t offset, size_t size) {
  // A field that fills all its bytes has no 0, so find gives npos and the whole field is kept.
  // "Vantor Robot" in a field of 36 bytes comes back as its 12 characters.
  const std::string field = bytes.substr(offset, size);
  return field.substr(0, field.find('\0'));
}

// Splits message text at each CR, up to the first 0 byte or the end of the bytes. "a\r\rb" gives
// "a", "" and "b": blank lines count, a last line without a CR is kept, and a CR at the very end
// adds no empty line.
std::vector<std::string> TextLines(std::string text) {
  text = text.substr(0, text.find('\0'));
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t end; (end = text.find('\r', start)) != std::string::npos; start = end + 1)
    lines.push_back(text.substr(start, end - start));
  if (start < text.size()) lines.push_back(text.substr(start));
  return lines;
}

// Both readers below fill this one form, so a stored and a packed message are checked in the same
// way. Lines holds the control lines, with their leading 0x01, beside the visible text.
struct tMessage {
  std::string From, To, Subject;
  uint16_t OrigNode = 0, OrigNet = 0, DestNode = 0, DestNet = 0, Attribute = 0;
  std::vector<std::string> Lines;
};

// A *.msg file is a header of 190 bytes, then the text. The names stand in fixed fields of 36, 36
// and 72 bytes, and the destination node comes before the origin node, the reverse of a packet.
// With fewer than 190 bytes the last substr throws, so the tests assert the size of an arrived
// message before they call this.
tMessage StoredMessageOf(const std::string& bytes) {
  tMessage m;
  m.From = CText(bytes, 0, 36);
  m.To = CText(bytes, 36, 36);
  m.Subject = CText(bytes, 72, 72);
  m.DestNode = WordAt(bytes, 166);
  m.OrigNode = WordAt(bytes, 168);
  m.OrigNet = WordAt(bytes, 172);
  m.DestNet = WordAt(bytes, 174);
  m.Attribute = WordAt(bytes, 186);
  m.Lines = TextLines(bytes.substr(190));
  return m;
}

// The first message of a type 2 packet.
tMessage PackedMessageOf(const std::string& bytes) {
  tMessage m;
  // The packet's own header takes 58 bytes; the offsets below count from the start of the message
  // after it.
  const std::string msg = bytes.substr(58);
  EXPECT_EQ(WordAt(msg, 0), 2);
  m.OrigNode = WordAt(msg, 2);
  m.DestNode = WordAt(msg, 4);
  m.OrigNet = WordAt(msg, 6);
  m.DestNet = WordAt(msg, 8);
  m.Attribute = WordAt(msg, 10);
  // The fixed part of a packed message is seven words and a date of 20 bytes, 14 + 20 = 34. The
  // names after it have no fixed width: each ends at its 0, so they must be read in order, and
  // here To comes before From.
  size_t at = 34;
  for (std::string* field : {&m.To, &m.From, &m.Subject}) {
    const size_t end = msg.find('\0', at);
    *field = msg.substr(at, end - at);
    at = end + 1;
  }
  // What follows the text's closing 0, such as the packet's end mark, is dropped by TextLines.
  m.Lines = TextLines(msg.substr(at));
  return m;
}

// Compares whole lines, so "---" is not found in a longer tear line, and a control line needs its
// 0x01.
bool HasLine(const tMessage& m, const std::string& line) {
  return std::find(m.Lines.begin(), m.Lines.end(), line) != m.Lines.end();
}

// One crashmail system, 2:5020/100, in a temporary tree: an inbound, a
// netmail area, an echo area MY.ECHO fed by 2:5020/1, and the BAD area.
class CrashmailInterop : public tDeliveryTest {
 protected:
  void SetUp() override {
    // FAIL and GTEST_SKIP both return from SetUp at once, and gtest then leaves out the test body,
    // so no test runs crashmail where it is not installed.
    if (!std::filesystem::exists(CrashmailProgram)) {
      if (UnderCi()) FAIL() << "missing crashmail under CI";
      GTEST_SKIP() << "needs the Debian package crashmail";
    }
    tDeliveryTest::SetUp();
    for (const char* dir : {"in", "outb", "tmp", "netmail", "myecho", "bad"}) Dir.MakeDir(dir);
    Config->FromName = "Vantor Robot";
    Config->ToName = "Node Sysop";
    Config->Subject = "Queue report";
    Config->Origin = "Vantor test point";
  }

  // Must come before RunCrashmail, which works from this tree. The password has to be the one the
  // packet carries, as "SECRET" is given both here and to Deliver in the netmail test.
  void WritePrefs(const std::string& sender, const std::string& password, bool route,
                  const std::string& aka = "2:5020/100.0") {
    Dir.Write("crashmail.prefs", CrashmailPrefs(Dir.Path(), {sender, password, route, aka}));
  }

  // Runs crashmail with one command; its console output for the failure
  // messages.
  std::string RunCrashmail(const std::string& command) {
    const std::string output = Dir / "crashmail.out";
    EXPECT_EQ(RunCrashmailIn(Dir.Path(), command), 0) << ReadAll(output);
    return ReadAll(output);
  }

  // The one message file that crashmail put into an area.
  std::string ArrivedMessage(const std::string& area, const std::string& log) {
    std::vector<std::string> names = NamesIn(Dir / area);
    // These are EXPECTs because ASSERT cannot be used in a function that returns a value. With no
    // file the result is "", and the caller's ASSERT_GT on the size then ends the test before the
    // header is read.
    EXPECT_EQ(names.size(), 1u) << log;
    EXPECT_TRUE(NamesIn(Dir / "bad").empty()) << log;
    return names.empty() ? "" : ReadAll(Dir / area + "/" + names.front());
  }
};

}  // namespace

TEST_F(CrashmailInterop, TossesNetmailPacketFromAPoint) {
  Config->FromAddress = Address("2:5020/1.3");
  Config->ToAddress = Address("2:5020/100.0");
  WritePrefs("2:5020/1.3", "SECRET", false);
  Lines({"Outbound queue of 2:5020/100", "2:5030/7.0     3 files   12 Kb"});
  Deliver(rkPacket, Dir / "in", "NETMAIL", "SECRET");
  // Makes sure that a packet was there to toss; without this, the empty inbound checked after the
  // run would prove nothing.
  ASSERT_EQ(NamesIn(Dir / "in").size(), 1u);

  const std::string log = RunCrashmail("TOSS");
  EXPECT_TRUE(NamesIn(Dir / "in").empty()) << log;  // tossed, not renamed to .bad
  const std::string arrived = ArrivedMessage("netmail", log);
  ASSERT_GT(arrived.size(), 190u);
  const tMessage m = StoredMessageOf(arrived);
  EXPECT_EQ(m.From, "Vantor Robot");
  EXPECT_EQ(m.To, "Node Sysop");
  EXPECT_EQ(m.Subject, "Queue report");
  EXPECT_EQ(m.OrigNet, 5020);
  EXPECT_EQ(m.OrigNode, 1);
  EXPECT_EQ(m.DestNet, 5020);
  EXPECT_EQ(m.DestNode, 100);
  // INTL names the destination first and leaves out the points; the sender's point 3 travels in
  // FMPT.
  EXPECT_TRUE(HasLine(m, "\x01INTL 2:5020/100 2:5020/1")) << log;
  // The literal is split because a hex escape takes every hex digit that follows: in one piece,
  // the F of FMPT would become part of the character code.
  EXPECT_TRUE(HasLine(m, "\x01" "FMPT 3"));
  EXPECT_TRUE(HasLine(m, "\x01MSGID: 2:5020/1.3 499180E1"));
  EXPECT_TRUE(HasLine(m, "\x01PID: VNT32 2.0"));
  EXPECT_TRUE(HasLine(m, "Outbound queue of 2:5020/100"));
  EXPECT_TRUE(HasLine(m, "2:5030/7.0     3 files   12 Kb"));
  EXPECT_TRUE(HasLine(m, "---"));
  EXPECT_TRUE(HasLine(m, " * Origin: Vantor test point (2:5020/1.3)"));
}

TEST_F(CrashmailInterop, TossesEchomailPacketFromANode) {
  Config->FromAddress = Address("2:5020/1.0");
  Config->ToAddress = Address("2:5020/100.0");
  Config->ToName = "All";
  WritePrefs("2:5020/1.0", "", false);
  Lines({"Queue: 1 node", "2:5030/7.0  hold"});
  // The area's tag is given in lower case, and the message must still arrive in the directory of
  // MY.ECHO and not in bad.
  Deliver(rkPacket, Dir / "in", "my.echo");

  const std::string log = RunCrashmail("TOSS");
  EXPECT_TRUE(NamesIn(Dir / "in").empty()) << log;
  const std::string arrived = ArrivedMessage("myecho", log);
  ASSERT_GT(arrived.size(), 190u);
  const tMessage m = StoredMessageOf(arrived);
  EXPECT_EQ(m.From, "Vantor Robot");
  EXPECT_EQ(m.To, "All");
  EXPECT_EQ(m.Subject, "Queue report");
  EXPECT_FALSE(HasLine(m, "AREA:MY.ECHO"));  // the tosser takes the area line away
  EXPECT_TRUE(HasLine(m, "\x01MSGID: 2:5020/1.0 499180E1"));
  EXPECT_TRUE(HasLine(m, "Queue: 1 node"));
  EXPECT_TRUE(HasLine(m, "2:5030/7.0  hold"));
  EXPECT_TRUE(HasLine(m, "---"));
  EXPECT_TRUE(HasLine(m, " * Origin: Vantor test point (2:5020/1.0)"));
  // Our SEEN-BY and PATH, with the tosser's own node added.
  EXPECT_TRUE(HasLine(m, "SEEN-BY: 5020/1 100")) << log;
  // A node without a net takes the net before it, so "5020/1 100" means 5020/1 and then 5020/100,
  // in the order the message passed them.
  EXPECT_TRUE(HasLine(m, "\x01PATH: 5020/1 100"));
}

TEST_F(CrashmailInterop, ExportsStoredNetmail) {
  Config->FromAddress = Address("2:5020/100.0");
  Config->ToAddress = Address("2:5020/1.0");
  WritePrefs("2:5020/1.0", "", true);
  // crashmail keeps 1.msg of a *.msg area as its high-water mark.
  Dir.Write("netmail/1.msg", std::string(190, '\0'));
  Lines({"Queue report for the hub", "2:5020/1.0  2 mails"});
  Deliver(rkNetmail, Dir / "netmail");
  // With 1.msg taken, our message must get the next number. In an area without that file it could
  // not be told from the high-water mark by its name.
  ASSERT_EQ(NamesIn(Dir / "netmail"), Names({"1.msg", "2.msg"}));

  const std::string log = RunCrashmail("SCAN");
  const std::vector<std::string> out = NamesIn(Dir / "outb");
  ASSERT_EQ(out.size(), 1u) << log;
  const tMessage m = PackedMessageOf(ReadAll(Dir / "outb/" + out.front()));
  EXPECT_EQ(m.From, "Vantor Robot");
  EXPECT_EQ(m.To, "Node Sysop");
  EXPECT_EQ(m.Subject, "Queue report");
  EXPECT_EQ(m.OrigNode, 100);
  EXPECT_EQ(m.DestNode, 1);
  EXPECT_EQ(m.OrigNet, 5020);
  EXPECT_EQ(m.DestNet, 5020);
  EXPECT_TRUE(HasLine(m, "\x01INTL 2:5020/1 2:5020/100"));
  EXPECT_TRUE(HasLine(m, "\x01MSGID: 2:5020/100.0 499180E1"));
  EXPECT_TRUE(HasLine(m, "Queue report for the hub"));
  EXPECT_TRUE(HasLine(m, "2:5020/1.0  2 mails"));
  EXPECT_TRUE(HasLine(m, "---"));
  EXPECT_TRUE(HasLine(m, " * Origin: Vantor test point (2:5020/100.0)"));
  // crashmail marked our stored message as sent (0x0008).
  const tMessage stored = StoredMessageOf(ReadAll(Dir / "netmail/2.msg"));
  // The whole word is compared, 0x0181 + 0x0008 = 0x0189, so the bits set at delivery must also
  // have outlived the scan.
  EXPECT_EQ(stored.Attribute, 0x0181 | 0x0008);
}

// The packets that the built program writes for the sample configurations
// (the expected files of the end-to-end tests) toss as well.
TEST_F(CrashmailInterop, TossesThePacketsOfTheSampleConfigurations) {
  // Aka is the address crashmail takes for the case: in the first it is 2:5020/1.0, the node of
  // the sending point 2:5020/1.3, in the second another node of the same net.
  struct tCase {
    const char* Packet;
    const char* Sender;
    const char* Password;
    const char* Aka;
    const char* Area;
    const char* Origin;
  };
  for (const tCase& c :
       {tCase{"netmail.pkt", "2:5020/1.3", "SECRET", "2:5020/1.0", "netmail",
              " * Origin: Vantor queue reports (2:5020/1.3)"},
        tCase{"echomail.pkt", "2:5020/1.0", "", "2:5020/100.0", "myecho",
              " * Origin: Vantor queue reports (2:5020/1.0)"}}) {
    SCOPED_TRACE(c.Packet);
    // Both cases share one tree. A message left by the case before would break the count of one
    // file in ArrivedMessage, or its check that bad is empty.
    for (const char* area : {"netmail", "myecho", "bad"})
      for (const std::string& name : NamesIn(Dir / area)) std::filesystem::remove(Dir / area + "/" + name);
    WritePrefs(c.Sender, c.Password, false, c.Aka);
    // Both cases can use the same packet name, since a toss that succeeds takes the file out of
    // the inbound.
    Dir.Write("in/41C00000.PKT", ReadAll(std::string(VNT_SOURCE_DIR) + "/tests/e2e/expected/" + c.Packet));
    const std::string log = RunCrashmail("TOSS");
    EXPECT_TRUE(NamesIn(Dir / "in").empty()) << log;
    const std::string arrived = ArrivedMessage(c.Area, log);
    ASSERT_GT(arrived.size(), 190u);
    const tMessage m = StoredMessageOf(arrived);
    EXPECT_EQ(m.From, "Vantor Robot");
    EXPECT_TRUE(HasLine(m, "Outbound queue of 2:5020/1.0 on 20 Dec 2026 at 12:00:00"));
    EXPECT_TRUE(HasLine(m, "  2 nodes waiting"));
    EXPECT_TRUE(HasLine(m, c.Origin));
  }
}
