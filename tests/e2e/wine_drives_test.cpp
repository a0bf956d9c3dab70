// The drive fields of vnt32.exe under wine: wine gives drive C: (its
// prefix) and drive Z: (the host's "/").
#include <gtest/gtest.h>

#include <regex>

#include "e2e/wine_support.h"
#include "support/test_platform.h"

TEST(WineDrives, EveryDriveOfTheSystemIsReported) {
  VNT_REQUIRE_WIN32_PROGRAM();
  tTempDir dir;
  dir.MakeDir("out");
  dir.Write("VNT.TPL",
            "@DRVINFOBEGIN(*)\r\n"
            "@DLETTER:|@DFS|@DLABEL|@DSIZE(R,,B,16)|@DFREE(R,,B,16)|@DPERCENT\r\n"
            "@END\r\n");
  dir.Write("VNT.CTL", "BSO out\\\r\nDEFZONE 2\r\nAREAPATH FILE report.txt\r\n");
  const tRunResult run = RunWin32Program(dir.Path());
  ASSERT_EQ(run.ExitCode, 0) << run.Stdout;
  const std::string report = dir.Read("report.txt");
  // One line per drive: its letter, a file-system name padded to 6, a label
  // of exactly 11 characters, sizes in bytes and the free share.
  const std::regex line("([A-Z]):\\|([^|]{6})\\|[^|]{11}\\| *([0-9]+)\\| *([0-9]+)\\|"
                        " *[0-9]+,[0-9]{2}%\r");
  std::string letters;
  for (std::sregex_iterator it(report.begin(), report.end(), line), end; it != end; ++it) {
    letters += (*it)[1].str();
    EXPECT_GT(std::stoll((*it)[3].str()), 0) << report;
    EXPECT_NE((*it)[2].str(), "Unknown") << report;
  }
  EXPECT_NE(letters.find('C'), std::string::npos) << report;
  EXPECT_NE(letters.find('Z'), std::string::npos) << report;
}
