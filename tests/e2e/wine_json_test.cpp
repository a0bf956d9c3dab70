// --json of the Windows program under wine: the same document as the
// native programs give, with the local time's offset that Windows reports.
#include <gtest/gtest.h>

#include <filesystem>

#include "e2e/tool_support.h"
#include "e2e/wine_support.h"
#include "support/test_platform.h"

using namespace tool_test;

// Runs the program once for each of three time zones over an outbound with a single 60-byte file,
// then checks the JSON from standard output first against the schema and then field by field
// through jq. Fresh directories for each zone keep the runs apart.
TEST(WineJson, DocumentWithTheZonesOffset) {
  VNT_REQUIRE_WIN32_PROGRAM();
  VNT_REQUIRE_TOOL(HaveCommand("jq"), "jq");
  VNT_REQUIRE_TOOL(HavePythonModule("jsonschema"), "python3-jsonschema");
  // 22:30:01 on 1 December 2026, UTC; no summer time in December.
  const long long stamp = UtcTime(2026, 12, 1, 22, 30, 1);
  // The file's time has an odd second but Oldest ends in :00, since DOS stamps count in steps of
  // two seconds. Tokyo passes midnight: 22:30 plus 9 hours is 07:30 on 2 December.
  const struct { const char* Zone; const char* Offset; const char* Oldest; } cases[] = {
      {"UTC", "+00:00", "2026-12-01T22:30:00+00:00"},
      {"Asia/Tokyo", "+09:00", "2026-12-02T07:30:00+09:00"},
      {"America/New_York", "-05:00", "2026-12-01T17:30:00-05:00"},
  };
  for (const auto& c : cases) {
    tTempDir dir;
    // The name holds net and node in hex: 01F4 is 500 and 0064 is 100, which with DEFZONE 2 gives
    // 2:500/100.0.
    dir.Write("out/01F40064.CUT", std::string(60, 'n'));
    ASSERT_TRUE(SetFileTime(dir / "out/01F40064.CUT", stamp));
    dir.Write("VNT.TPL", "@QUEUE\r\n");
    dir.Write("VNT.CTL", "MAINADDRESS 2:5020/1.0\r\nBSO out\\\r\nDEFZONE 2\r\n"
                         "AREAPATH FILE report.txt\r\n");
    tRunOptions options;
    options.Timezone = c.Zone;
    options.Arguments = {"--json"};
    const tRunResult run = RunWin32Program(dir.Path(), options);
    ASSERT_EQ(run.ExitCode, 0) << c.Zone << run.Stderr;
    EXPECT_NE(run.Stderr.find("Complete!"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(dir / "report.txt"));
    tTempDir scratch;
    scratch.Write("queue.json", run.Stdout);
    EXPECT_EQ(SchemaProblems(scratch / "queue.json"), "") << c.Zone;
    // Date and time fill the first 19 characters, so .[19:] leaves just the offset, such as
    // +09:00.
    const tCommand fields = Shell(
        "jq -r '[.program, .platform, (.time | .[19:]), .queue[0].address.text,"
        " .queue[0].netmail.bytes, .queue[0].flavours[0], .queue[0].oldest] | join(\" \")' " +
        Quoted(scratch / "queue.json"));
    EXPECT_EQ(fields.Output, std::string("vnt32 WinNT ") + c.Offset + " 2:500/100.0 60 crash " +
                                 c.Oldest + "\n")
        << c.Zone;
  }
}
