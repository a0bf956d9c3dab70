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

// Each line of a flow file is looked up on its own: in any letter case,
// by drive Z: or by the host's own path, a directory as well, a wildcard
// line by its first match; a missing name counts nothing.
TEST(WineListing, FlowFileLinesFindTheFilesTheyName) {
  VNT_REQUIRE_WIN32_PROGRAM();
  tTempDir dir;
  dir.Write("files/ARC.SU0", std::string(700, 'a'));
  dir.Write("files/DOC.TXT", std::string(300, 'd'));
  dir.Write("files/ONE.TIC", std::string(40, 't'));
  dir.MakeDir("files/SUB");
  const std::string files = WinePath(dir / "files") + "\\";
  const std::string lines[] = {"^" + files + "arc.su0", files + "DOC.TXT", dir / "files/doc.txt",
                                files + "SUB",           files + "*.TIC",   files + "GONE.ZIP"};
  std::string flow;
  for (const std::string& line : lines) flow += line + "\r\n";
  dir.Write("out/01F40064.FLO", flow);
  for (const char* name : {"files/ARC.SU0", "files/DOC.TXT", "files/ONE.TIC", "files/SUB"})
    ASSERT_TRUE(SetFileTime(dir / name, LateEvening));
  dir.Write("VNT.TPL",
            "@QUEUEBEGIN\r\n@NODE(L,14)|@CFILES(R,NAF,1)|@MSIZE(R,NAF,.,B,5)|@FROMDAY\r\n@END\r\n");
  dir.Write("VNT.CTL", "BSO out\\\r\nDEFZONE 2\r\nAREAPATH FILE report.txt\r\nLOGFILE VNT.LOG\r\n"
                       "LOGFORMAT ALL\r\n");
  const tRunResult run = RunWin32Program(dir.Path());
  ASSERT_EQ(run.ExitCode, 0) << run.Stdout;
  EXPECT_EQ(dir.Read("report.txt"), "2:500/100.0   |5|1.340|01-12-2026\r\n");
  const std::string log = dir.Read("VNT.LOG");
  for (int i = 0; i < 5; ++i) {
    const std::string line = lines[i][0] == '^' ? lines[i].substr(1) : lines[i];
    EXPECT_NE(log.find(" Analyze " + line + " => 22:30:00  01/12/2026\r\n"), std::string::npos)
        << line << "\n" << log;
  }
  EXPECT_NE(log.find(" File " + lines[5] + " not found\r\n"), std::string::npos) << log;
}

// The ANSI calls of Windows find nothing by a path longer than MAX_PATH
// (260 characters with the terminating zero): a flow-file line naming a
// file of the listed outbound by such a path counts nothing, as the system
// answers it, while a path of 259 characters still counts.
TEST(WineListing, FlowFileLineLongerThanMaxPathIsNotCounted) {
  VNT_REQUIRE_WIN32_PROGRAM();
  tTempDir dir;
  const std::string out = WinePath(dir / "out") + "\\";
  ASSERT_LT(out.size(), 200u);
  const std::string fits = std::string(259 - out.size() - 4, 'F') + ".ZIP";
  const std::string tooLong = std::string(261 - out.size() - 4, 'L') + ".ZIP";
  dir.Write("out/" + fits, std::string(5, 'f'));
  dir.Write("out/" + tooLong, std::string(7, 'l'));
  dir.Write("out/01F40064.FLO", fits + "\r\n" + tooLong + "\r\n" + out + tooLong + "\r\n");
  dir.Write("VNT.TPL", "@QUEUEBEGIN\r\n@NODE(L,12)|@CFILES(L,F,1)|@MSIZE(L,F,,B,1)\r\n@END\r\n");
  dir.Write("VNT.CTL", "BSO out\\\r\nDEFZONE 2\r\nAREAPATH FILE report.txt\r\nLOGFORMAT DEBUG\r\n");
  const tRunResult run = RunWin32Program(dir.Path());
  ASSERT_EQ(run.ExitCode, 0) << run.Stdout;
  EXPECT_EQ(dir.Read("report.txt"), "2:500/100.0 |1|5\r\n");
  const std::string log = dir.Read("VNT.LOG");
  EXPECT_NE(log.find("File " + out + tooLong + " not found\r\n"), std::string::npos) << log;
  EXPECT_EQ(log.find("File " + out + fits + " not found"), std::string::npos) << log;
}
