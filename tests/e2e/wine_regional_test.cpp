// vnt32.exe under wine: the log's and @TIME's time take the separator of the
// regional settings.
#include <gtest/gtest.h>

#include <regex>

#include "e2e/wine_support.h"
#include "support/test_platform.h"

namespace {

// The log and the report of one run in a wine prefix.
struct tTimes {
  std::string Log, Report;
};

tTimes RunWithPrefix(const std::string& prefix) {
  tTempDir dir;
  dir.MakeDir("out");
  dir.Write("VNT.CTL", "BSO out\\\r\nDEFZONE 2\r\nAREAPATH FILE report.txt\r\n"
                       "LOGSTATE REWRITE\r\nTEMPLATE t.tpl\r\n");
  dir.Write("t.tpl", "at @TIME\r\n");
  tRunOptions options;
  options.Environment["WINEPREFIX"] = prefix;
  const tRunResult run = RunWin32Program(dir.Path(), options);
  EXPECT_EQ(run.ExitCode, 0) << run.Stdout;
  return {dir.Read("VNT.LOG"), dir.Read("report.txt")};
}

TEST(WineRegional, TimeTakesTheSeparatorOfTheRegionalSettings) {
  VNT_REQUIRE_WIN32_PROGRAM();
  const std::string finnish = WinePrefixWithTimeSeparator('.');
  ASSERT_FALSE(finnish.empty()) << "the wine prefix cannot be made";
  const tTimes dotted = RunWithPrefix(finnish);
  EXPECT_TRUE(std::regex_match(dotted.Report, std::regex("at \\d\\d\\.\\d\\d\\.\\d\\d\r\n")))
      << dotted.Report;
  EXPECT_TRUE(std::regex_search(
      dotted.Log, std::regex("\r\n\\d\\d\\.\\d\\d\\.\\d\\d \\d\\d\\.\\d\\d\\.\\d\\d Vantor  V")))
      << dotted.Log;
  EXPECT_TRUE(std::regex_search(dotted.Log, std::regex("\r\n\\d\\d\\.\\d\\d\\.\\d\\d Complete!\r\n")))
      << dotted.Log;
  EXPECT_EQ(dotted.Log.find("Complete!"), dotted.Log.rfind("Complete!"));

  // The common prefix keeps the settings of en-US: ":".
  const tTimes plain = RunWithPrefix(WinePrefix());
  EXPECT_TRUE(std::regex_match(plain.Report, std::regex("at \\d\\d:\\d\\d:\\d\\d\r\n")))
      << plain.Report;
  EXPECT_TRUE(std::regex_search(plain.Log, std::regex("\r\n\\d\\d:\\d\\d:\\d\\d Complete!\r\n")))
      << plain.Log;
}

}  // namespace
