// What vnt32.exe under wine does to files that exist already: the report
// file is replaced whole, the log is appended to, stored messages are
// numbered after the highest one and never overwritten.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <vector>

#include "e2e/wine_support.h"
#include "platform/temporary_names.h"
#include "support/files.h"
#include "support/run_program.h"
#include "support/test_devices.h"
#include "support/test_platform.h"

namespace {

size_t Occurrences(const std::string& text, const std::string& part) {
  size_t count = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
    ++count;
  return count;
}

}  // namespace

TEST(WineFiles, ReportReplacedWholeAndLogAppended) {
  VNT_REQUIRE_WIN32_PROGRAM();
  tTempDir dir;
  dir.MakeDir("out");
  dir.Write("VNT.TPL", "Queue report\r\n");
  dir.Write("report.txt", std::string(5000, 'o'));  // longer than the new report
  dir.Write("VNT.CTL", "BSO out\\\r\nDEFZONE 2\r\nAREAPATH FILE report.txt\r\n");
  for (int run = 0; run < 2; ++run) {
    const tRunResult result = RunWin32Program(dir.Path());
    ASSERT_EQ(result.ExitCode, 0) << result.Stdout;
  }
  EXPECT_EQ(dir.Read("report.txt"), "Queue report\r\n");
  const std::string log = dir.Read("VNT.LOG");
  EXPECT_EQ(Occurrences(log, " Vantor  V 2.11 (full 32 bits / 64 bits comp)\r\n"), 2u) << log;
  EXPECT_EQ(Occurrences(log, " Complete!\r\n"), 2u) << log;
  EXPECT_EQ(NamesIn(dir.Path()),
            (std::vector<std::string>{"VNT.CTL", "VNT.LOG", "VNT.TPL", "out", "report.txt",
                                      "vnt32.exe"}));
}

TEST(WineFiles, StoredMessageNumberedAfterTheHighest) {
  VNT_REQUIRE_WIN32_PROGRAM();
  tTempDir dir;
  dir.MakeDir("out");
  const std::string old(300, 'm');
  dir.Write("netmail/1.MSG", old);
  dir.Write("netmail/7.msg", old);
  dir.Write("VNT.TPL", "Queue report\r\n");
  dir.Write("VNT.CTL", "BSO out\\\r\nDEFZONE 2\r\nFROMADDRESS 2:5020/1.0\r\n"
                       "TOADDRESS 2:5020/100.0\r\nAREAPATH NETMAIL netmail\r\n");
  for (int run = 0; run < 2; ++run) {
    const tRunResult result = RunWin32Program(dir.Path());
    ASSERT_EQ(result.ExitCode, 0) << result.Stdout;
  }
  EXPECT_EQ(NamesIn(dir / "netmail"),
            (std::vector<std::string>{"1.MSG", "7.msg", "8.MSG", "9.MSG"}));
  EXPECT_EQ(dir.Read("netmail/1.MSG"), old);
  EXPECT_EQ(dir.Read("netmail/7.msg"), old);
  EXPECT_NE(dir.Read("netmail/9.MSG").find("\rQueue report\r"), std::string::npos);
}

// A device is written as it is (it stays a device, no file appears), a
// failed delivery ends with exit code 30 and its warning, and a log on a
// device is no file either. The device is the test's own, made like the
// null device (wine's NUL is the machine's /dev/null, which no test may
// write to).
TEST(WineFiles, DeviceTargetsAndAFailedDelivery) {
  VNT_REQUIRE_WIN32_PROGRAM();
  tTempDir dir;
  if (!MakeDeviceLike(dir / "null.dev", "/dev/null")) {
    if (UnderCi()) FAIL() << "CI runs as root, which can make a device";
    GTEST_SKIP() << "only root can make a device";
  }
  dir.MakeDir("out");
  dir.Write("VNT.TPL", "Queue report\r\n");
  dir.Write("VNT.CTL", "BSO out\\\r\nDEFZONE 2\r\nLOGFILE null.dev\r\nAREAPATH FILE null.dev\r\n");
  tRunResult result = RunWin32Program(dir.Path());
  EXPECT_EQ(result.ExitCode, 0) << result.Stdout;
  EXPECT_EQ(result.Stdout.find("Can't"), std::string::npos) << result.Stdout;
  EXPECT_EQ(NamesIn(dir.Path()),
            (std::vector<std::string>{"VNT.CTL", "VNT.TPL", "null.dev", "out", "vnt32.exe"}));
  struct stat info;
  EXPECT_TRUE(lstat((dir / "null.dev").c_str(), &info) == 0 && S_ISCHR(info.st_mode));

  dir.Write("VNT.CTL", "BSO out\\\r\nDEFZONE 2\r\nAREAPATH FILE nowhere\\report.txt\r\n");
  result = RunWin32Program(dir.Path());
  EXPECT_EQ(result.ExitCode, 30) << result.Stdout;
  EXPECT_NE(result.Stdout.find("   \x10 Can't create report file "), std::string::npos) << result.Stdout;
  EXPECT_NE(dir.Read("VNT.LOG").find("Can't create report file "), std::string::npos);
}

// A report file marked read-only, named in another letter case than its
// own, is not replaced: the run fails with the create warning.
TEST(WineFiles, ReadOnlyReportIsKept) {
  VNT_REQUIRE_WIN32_PROGRAM();
  tTempDir dir;
  dir.MakeDir("out");
  dir.Write("VNT.TPL", "Queue report\r\n");
  dir.Write("report.txt", "old report\r\n");
  ASSERT_EQ(chmod((dir / "report.txt").c_str(), 0444), 0);
  dir.Write("VNT.CTL", "BSO out\\\r\nDEFZONE 2\r\nAREAPATH FILE REPORT.TXT\r\n");
  const tRunResult result = RunWin32Program(dir.Path());
  EXPECT_EQ(result.ExitCode, 30) << result.Stdout;
  EXPECT_NE(result.Stdout.find("Can't create report file "), std::string::npos) << result.Stdout;
  EXPECT_EQ(dir.Read("report.txt"), "old report\r\n");
  EXPECT_EQ(NamesIn(dir.Path()),
            (std::vector<std::string>{"VNT.CTL", "VNT.LOG", "VNT.TPL", "out", "report.txt",
                                      "vnt32.exe"}));
}

// Temporary files of a run of this computer that is gone are removed by
// the next delivery into their directory once they are a minute old; a
// younger one stays, and so do names of other computers and names that the
// program never makes.
TEST(WineFiles, LeftoversOfEndedRunsAreRemoved) {
  VNT_REQUIRE_WIN32_PROGRAM();
  const std::string computer = WineComputerName();
  ASSERT_FALSE(computer.empty());
  std::string lower = computer;
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  const std::string mine = "-c" + MachinePartOf(lower) + ".tmp";
  tTempDir dir;
  dir.MakeDir("out");
  dir.Write("VNT.TPL", "Queue report\r\n");
  const std::vector<std::string> kept = {"vnt99999-1" + mine, "vnt99999-0-cother.tmp", "vnt099999-0" + mine,
                                         "vnt99999-00" + mine, "vnt99999-0.tmp"};
  const long long past = static_cast<long long>(time(nullptr)) - 120;
  for (const std::string& name : kept) {
    dir.Write("reports/" + name, "left");
    if (name != kept[0]) {
      ASSERT_TRUE(SetFileTime(dir / ("reports/" + name), past));
    }
  }
  dir.Write("reports/vnt99999-0" + mine, "killed long ago");
  ASSERT_TRUE(SetFileTime(dir / ("reports/vnt99999-0" + mine), past));
  dir.Write("VNT.CTL", "BSO out\\\r\nDEFZONE 2\r\nAREAPATH FILE reports\\report.txt\r\n");
  const tRunResult result = RunWin32Program(dir.Path());
  ASSERT_EQ(result.ExitCode, 0) << result.Stdout;
  std::vector<std::string> expected = kept;
  expected.push_back("report.txt");
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(NamesIn(dir / "reports"), expected);
}
