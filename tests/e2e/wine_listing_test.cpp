// What the listings and file operations of vnt32.exe under wine give the
// logic: local DOS stamps of the files found, and files that exist already
// beside the report left as they are.
#include <gtest/gtest.h>

#include <filesystem>

#include "e2e/wine_support.h"
#include "support/test_platform.h"

namespace {

// 22:30:01 on 1 December 2026, UTC: already 2 December in Tokyo (UTC+9, no
// summer time), still 1 December in New York.
const long long LateEvening = UtcTime(2026, 12, 1, 22, 30, 1);

struct tZoneCase {
  const char* Zone;
  const char* Day;  // of the oldest item, as @FROMDAY writes it
};

}  // namespace

TEST(WineListing, StampsAreTheLocalTimeOfTheFile) {
  VNT_REQUIRE_WIN32_PROGRAM();
  const tZoneCase cases[] = {
      {"UTC", "01-12-2026"},
      {"Asia/Tokyo", "02-12-2026"},
      {"America/New_York", "01-12-2026"},
  };
  for (const tZoneCase& c : cases) {
    tTempDir dir;
    dir.Write("out/01F40064.CUT", std::string(60, 'n'));
    ASSERT_TRUE(SetFileTime(dir / "out/01F40064.CUT", LateEvening));
    dir.Write("VNT.TPL", "@QUEUEBEGIN\r\n@NODE(L,14)|@FROMDAY\r\n@END\r\n");
    dir.Write("VNT.CTL", "BSO out\\\r\nDEFZONE 2\r\nAREAPATH FILE report.txt\r\n");
    tRunOptions options;
    options.Timezone = c.Zone;
    const tRunResult run = RunWin32Program(dir.Path(), options);
    ASSERT_EQ(run.ExitCode, 0) << c.Zone << run.Stdout;
    EXPECT_EQ(dir.Read("report.txt"), std::string("2:500/100.0   |") + c.Day + "\r\n")
        << c.Zone;
  }
}

TEST(WineListing, FilesBesideTheReportAreNeverReplaced) {
  VNT_REQUIRE_WIN32_PROGRAM();
  tTempDir dir;
  dir.MakeDir("out");
  // Left behind by someone else under the names that a report grows under.
  dir.Write("reports/vnt0.tmp", "first\r\n");
  dir.Write("reports/VNT1.TMP", "second\r\n");
  dir.Write("VNT.TPL", "Queue report\r\n");
  dir.Write("VNT.CTL", "BSO out\\\r\nDEFZONE 2\r\nAREAPATH FILE reports\\report.txt\r\n");
  const tRunResult run = RunWin32Program(dir.Path());
  ASSERT_EQ(run.ExitCode, 0) << run.Stdout;
  EXPECT_EQ(dir.Read("reports/report.txt"), "Queue report\r\n");
  EXPECT_EQ(dir.Read("reports/vnt0.tmp"), "first\r\n");
  EXPECT_EQ(dir.Read("reports/VNT1.TMP"), "second\r\n");
  EXPECT_FALSE(std::filesystem::exists(dir / "reports/vnt2.tmp"));
}
