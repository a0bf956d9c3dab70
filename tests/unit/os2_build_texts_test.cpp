// What the OS/2 program writes differently: its banner, the PID and Program
// control lines of its messages, and its 255-character text settings.
#include <gtest/gtest.h>

#include <filesystem>

#include "unit/os2_run_support.h"

namespace {

// The leading \x01 marks a control line, and the closing \r lets a test put another \r in front
// and so match the whole line, not a piece of one.
const std::string ProgramLine2 =
    "\x01Program: Vantor (OS/2)  V 2.11 (full 32 bits / 64 bits comp)\r";
const std::string PidLine2 = "\x01PID: VNT/2 2.0\r";

// Both arguments are std::string, so the search runs on past zero bytes, as a binary packet may
// hold.
bool Holds(const std::string& bytes, const std::string& text) {
  return bytes.find(text) != std::string::npos;
}

// Uses EXPECT because gtest's ASSERT macros need a void function. Subdirectories count as entries
// too, and an empty directory fails the check and gives "", which ReadFile then tries to open.
std::string OnlyFileIn(const std::string& dir) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir))
    names.push_back(entry.path().string());
  EXPECT_EQ(names.size(), 1u) << dir;
  return names.empty() ? std::string() : names[0];
}

// Opens through Platform(), so the caller must have set the platform first. A file that cannot be
// opened gives "", and a read of zero or less ends the loop.
std::string ReadFile(const std::string& path) {
  std::string bytes;
  std::unique_ptr<tFile> file = Platform().OpenFile(path, tOpenMode::Read);
  if (!file) return bytes;
  char buffer[4096];
  for (long n; (n = file->Read(buffer, sizeof buffer)) > 0;) bytes.append(buffer, n);
  return bytes;
}

// A run that delivers the report in the given AREAPATH form below dir/area.
std::string DeliveredMessage(tOs2Run& run, const std::string& areaPath) {
  run.Dir.MakeDir("out");
  run.Dir.MakeDir("area");
  run.Dir.Write("VNT.TPL", "Queue report\r\n");
  // The / binds tighter than +, so run.Dir / "out/" becomes a full path before the pieces are
  // joined.
  run.Dir.Write("VNT.CTL", "BSO " + run.Dir / "out/" + "\r\nDEFZONE 2\r\n" +
                               "FROMADDRESS 2:5020/1.0\r\nTOADDRESS 2:5020/100.0\r\n" +
                               "AREAPATH " + areaPath + "\r\n");
  EXPECT_EQ(run.Run(), 0) << run.Host.Console;
  // ReadFile goes through the current platform, which must be this run's host.
  SetPlatform(&run.Host);
  return ReadFile(OnlyFileIn(run.Dir / "area"));
}

}  // namespace

TEST(Os2BuildTexts, BannerShowsItsPlatformTagInLightCyan) {
  tOs2Run run;
  // No control file was written, so the run ends with code 10; the banner must already be on the
  // console by then.
  EXPECT_EQ(run.Run(), 10);
  const std::string banner = " Vantor (OS/2)  V 2.11 (full 32 bits / 64 bits comp)\r\n";
  EXPECT_EQ(run.Host.Console.substr(0, banner.size()), banner);
  const std::string& t = run.Host.Transcript;
  // The transcript holds each attribute change as a zero byte followed by the attribute, so
  // searching backwards from the tag finds the one in force there.
  const size_t tag = t.find("(OS/2) ");
  ASSERT_NE(tag, std::string::npos);
  // The last attribute set before the tag is light cyan on black.
  const size_t escape = t.rfind('\0', tag);
  ASSERT_NE(escape, std::string::npos);
  EXPECT_EQ(t[escape + 1], '\x0B');
  // The tag starts right after the two attribute bytes, so no text comes between them.
  EXPECT_EQ(escape + 2, tag);
}

TEST(Os2BuildTexts, StoredNetmailCarriesTheOs2ProgramAndPidLines) {
  tOs2Run run;
  const std::string message = DeliveredMessage(run, "NETMAIL " + run.Dir / "area");
  EXPECT_TRUE(Holds(message, "\r" + PidLine2)) << message;
  EXPECT_TRUE(Holds(message, "\r" + ProgramLine2)) << message;
  // These are the marks of the Win32 build, whose own lines the last TEST here expects.
  EXPECT_FALSE(Holds(message, "VNT32"));
  EXPECT_FALSE(Holds(message, "(WinNT)"));
}

TEST(Os2BuildTexts, PacketCarriesTheOs2ProgramAndPidLines) {
  tOs2Run run;
  const std::string packet = DeliveredMessage(run, "PKT " + run.Dir / "area" + " NETMAIL");
  EXPECT_TRUE(Holds(packet, "\r" + PidLine2)) << packet;
  EXPECT_TRUE(Holds(packet, "\r" + ProgramLine2)) << packet;
  EXPECT_FALSE(Holds(packet, "VNT32"));
}

// The counterpart of the netmail test above: the same control file under the other build must
// change both lines.
TEST(Os2BuildTexts, TheWin32ProgramWritesItsOwnLines) {
  tOs2Run run(Win32Build);
  const std::string message = DeliveredMessage(run, "NETMAIL " + run.Dir / "area");
  EXPECT_TRUE(Holds(message, "\r\x01PID: VNT32 2.0\r")) << message;
  EXPECT_TRUE(Holds(message,
                    "\r\x01Program: Vantor (WinNT)  V 2.11 (full 32 bits / 64 bits comp)\r"));
}

// LONGBSO of 300 characters, whose first 255 name a real directory: the
// OS/2 program scans that directory, the Win32 program the whole path.
class Os2LongBso : public testing::TestWithParam<bool> {};

TEST_P(Os2LongBso, KeepsTheFirst255Characters) {
  const bool os2 = GetParam();
  tOs2Run run(os2 ? Os2Build : Win32Build);
  const std::string base = run.Dir.Path() + "/";
  // Fills up to 254 characters and adds the slash. With a base of 20 characters that is 234 L's,
  // 255 in all, and value then gets 45 x's to reach 300. The subtraction is unsigned, so base must
  // not be longer than 254.
  const std::string kept = base + std::string(254 - base.size(), 'L') + "/";
  ASSERT_EQ(kept.size(), 255u);
  const std::string value = kept + std::string(300 - kept.size(), 'x');
  // Just the 255-character directory is made, so the 300-character path exists for neither build.
  std::filesystem::create_directories(kept);
  run.Host.Environment["LONG"] = value;
  run.Dir.MakeDir("out");
  run.Dir.Write("VNT.TPL", "Queue report\r\n");
  run.Dir.Write("VNT.CTL", "BSO " + run.Dir / "out/" +
                               "\r\nDEFZONE 2\r\nLONGBSO %LONG%\r\nAREAPATH FILE " +
                               run.Dir / "report.txt" + "\r\nLOGFORMAT ALL\r\n");
  // The whole path names no directory: exit code 31.
  ASSERT_EQ(run.Run(), os2 ? 0 : 31) << run.Host.Console;
  const std::string log = run.Dir.Read("VNT.LOG");
  // kept already ends in a slash, while value needs one added. The line is expected even when the
  // run stops with 31, so the log is checked for both builds.
  const std::string scanned = " Analyze " + (os2 ? kept : value + "/") + "\r\n";
  EXPECT_TRUE(Holds(log, scanned)) << log;
}

INSTANTIATE_TEST_SUITE_P(Builds, Os2LongBso, testing::Values(true, false),
                         [](const testing::TestParamInfo<bool>& build) {
                           return build.param ? "Os2" : "Win32";
                         });
