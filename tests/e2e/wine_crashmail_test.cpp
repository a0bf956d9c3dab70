// Messages written by vnt32.exe under wine, read by Debian's crashmail: a
// stored netmail *.MSG that it exports and a packet that it tosses.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "e2e/wine_support.h"
#include "support/crashmail.h"
#include "support/files.h"
#include "support/test_platform.h"

namespace {

uint16_t WordAt(const std::string& bytes, size_t offset) {
  return static_cast<uint16_t>(static_cast<uint8_t>(bytes.at(offset)) |
                               static_cast<uint8_t>(bytes.at(offset + 1)) << 8);
}

bool Holds(const std::string& bytes, const std::string& text) {
  return bytes.find(text) != std::string::npos;
}

// A crashmail system 2:5020/100 with an inbound, an outbound and a netmail
// area, beside a vnt32.exe of node 2:5020/1 (or of the system itself).
class WineCrashmail : public testing::Test {
 protected:
  void SetUp() override {
    VNT_REQUIRE_WIN32_PROGRAM();
    VNT_REQUIRE_TOOL(std::filesystem::exists(CrashmailProgram), "crashmail");
    for (const char* dir : {"in", "outb", "tmp", "netmail", "myecho", "bad", "out"}) Dir.MakeDir(dir);
    Dir.Write("VNT.TPL", "Queue report for the hub\r\n2:5020/1.0  2 mails\r\n");
  }

  void WritePrefs(const std::string& sender, bool route) {
    tCrashmailNode node;
    node.Sender = sender;
    node.Route = route;
    Dir.Write("crashmail.prefs", CrashmailPrefs(Dir.Path(), node));
  }

  void RunVantor(const std::string& from, const std::string& to, const std::string& area) {
    Dir.Write("VNT.CTL", "BSO " + WinePath(Dir / "out/") + "\r\nDEFZONE 2\r\n"
                         "FROMADDRESS " + from + "\r\nTOADDRESS " + to + "\r\n"
                         "FROMNAME Vantor Robot\r\nTONAME Node Sysop\r\n"
                         "ORIGIN Vantor under wine\r\nAREAPATH " + area + "\r\n"
                         "LOGSTATE REWRITE\r\n");
    const tRunResult run = RunWin32Program(Dir.Path());
    ASSERT_EQ(run.ExitCode, 0) << run.Stdout;
  }

  std::string RunCrashmail(const std::string& command) {
    EXPECT_EQ(RunCrashmailIn(Dir.Path(), command), 0) << Dir.Read("crashmail.out");
    return Dir.Read("crashmail.log");
  }

  tTempDir Dir;
};

}  // namespace

TEST_F(WineCrashmail, TossesThePacketOfTheWindowsProgram) {
  WritePrefs("2:5020/1.0", false);
  RunVantor("2:5020/1.0", "2:5020/100.0", "PKT " + WinePath(Dir / "in") + " NETMAIL");
  const std::vector<std::string> packets = NamesIn(Dir / "in");
  ASSERT_EQ(packets.size(), 1u);
  EXPECT_EQ(packets[0].substr(packets[0].size() - 4), ".PKT");

  const std::string log = RunCrashmail("TOSS");
  EXPECT_TRUE(NamesIn(Dir / "in").empty()) << log;
  EXPECT_TRUE(NamesIn(Dir / "bad").empty()) << log;
  const std::vector<std::string> arrived = NamesIn(Dir / "netmail");
  ASSERT_EQ(arrived.size(), 1u) << log;
  const std::string message = Dir.Read("netmail/" + arrived[0]);
  ASSERT_GT(message.size(), 190u);
  EXPECT_EQ(message.substr(0, 12), "Vantor Robot");
  EXPECT_EQ(message.substr(36, 10), "Node Sysop");
  EXPECT_EQ(WordAt(message, 168), 1);    // from node
  EXPECT_EQ(WordAt(message, 166), 100);  // to node
  EXPECT_TRUE(Holds(message, "\r\x01PID: VNT32 2.0\r"));
  EXPECT_TRUE(Holds(message, "\rQueue report for the hub\r2:5020/1.0  2 mails\r"));
  EXPECT_TRUE(Holds(message, " * Origin: Vantor under wine (2:5020/1.0)"));
}

TEST_F(WineCrashmail, ExportsTheStoredNetmailOfTheWindowsProgram) {
  WritePrefs("2:5020/1.0", true);
  // crashmail keeps 1.msg of a *.msg area as its high-water mark.
  Dir.Write("netmail/1.msg", std::string(190, '\0'));
  RunVantor("2:5020/100.0", "2:5020/1.0", "NETMAIL " + WinePath(Dir / "netmail"));
  // The Windows program names its message as Windows does; the tosser of
  // this host looks for lower-case names only.
  ASSERT_EQ(NamesIn(Dir / "netmail"), (std::vector<std::string>{"1.msg", "2.MSG"}));
  std::filesystem::rename(Dir / "netmail/2.MSG", Dir / "netmail/2.msg");

  const std::string log = RunCrashmail("SCAN");
  const std::vector<std::string> out = NamesIn(Dir / "outb");
  ASSERT_EQ(out.size(), 1u) << log;
  const std::string packet = Dir.Read("outb/" + out[0]);
  ASSERT_GT(packet.size(), 58u);
  EXPECT_EQ(WordAt(packet, 58), 2);  // a packed message
  EXPECT_TRUE(Holds(packet, "Node Sysop"));
  EXPECT_TRUE(Holds(packet, "Vantor Robot"));
  EXPECT_TRUE(Holds(packet, "\x01INTL 2:5020/1 2:5020/100\r"));
  EXPECT_TRUE(Holds(packet, "\rQueue report for the hub\r2:5020/1.0  2 mails\r"));
  // crashmail marked the message as sent.
  EXPECT_TRUE(WordAt(Dir.Read("netmail/2.msg"), 186) & 0x0008);
}
