// The built programs deliver a real report in every form, with a frozen
// clock, configured by the sample VNT.CTL files of examples/ctl; each
// result is compared byte for byte with its expected file.
// VNT_WRITE_EXPECTED=1 rewrites the expected files from the results.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "support/run_program.h"
#include "support/case_names.h"
#include "support/files.h"
#include "support/msgid_serials.h"
#include "support/test_platform.h"

namespace {

const std::string FrozenClock = "2026-12-20 12:00:00";

const std::string Template =
    "Outbound queue of @MAINAKA on @DATE at @TIME\r\n"
    "@QUEUEBEGIN\r\n"
    "@NODE(L,20) @MSIZE(R,NAF,.,B,10) @PFLAGS\r\n"
    "@END\r\n"
    "@QUEUE nodes waiting\r\n";

std::string Expected(const std::string& name) {
  return std::string(VNT_SOURCE_DIR) + "/tests/e2e/expected/" + name;
}

struct tCase {
  const char* Sample;  // directory under examples/ctl
  const char* Program;
  const char* TargetDir;  // made before the run; "" for none
  const char* Output;     // the file that the run writes
  const char* ExpectedName;
};

void PrintTo(const tCase& c, std::ostream* os) { *os << c.ExpectedName; }

std::string ExpectedFileName(const testing::TestParamInfo<tCase>& info) {
  return TestNameOf(info.param.ExpectedName);
}

class DeliveryKinds : public testing::TestWithParam<tCase> {};

// One outbound: crash netmail for 2:5020/2 and hold netmail for 2:5030/7.
void MakeOutbound(const tTempDir& dir) {
  dir.Write("outbound/139C0002.CUT", std::string(100, 'n'));
  dir.Write("outbound.002/13A60007.HUT", std::string(2500, 'h'));
}

}  // namespace

TEST_P(DeliveryKinds, MatchesTheExpectedBytes) {
  VNT_REQUIRE_TOOL(!FakeTimeLibrary().empty(), "faketime");
  const tCase& c = GetParam();
  tTempDir dir;
  dir.Write("VNT.CTL", ReadAll(std::string(VNT_SOURCE_DIR) + "/examples/ctl/" + c.Sample + "/VNT.CTL"));
  dir.Write("VNT.TPL", Template);
  MakeOutbound(dir);
  if (*c.TargetDir) dir.MakeDir(c.TargetDir);
  tRunOptions options;
  options.FakeTime = FrozenClock;
  const tRunResult result = RunInstalled(InstallProgram(c.Program, dir.Path()), options);
  ASSERT_EQ(result.ExitCode, 0) << result.Stdout;
  const std::string log = dir.Read("VNT.LOG");
  EXPECT_NE(log.find("12:00:00 Write report to disk\n12:00:00 Complete!\n"), std::string::npos)
      << log;

  // The serial's process part differs from run to run; the expected files
  // hold it as 000, after the frozen clock's minute.
  const std::string actual = WithoutProcessParts(dir.Read(c.Output));
  ASSERT_FALSE(actual.empty()) << "no " << c.Output << "\n" << log;
  if (const char* update = getenv("VNT_WRITE_EXPECTED"); update && std::string(update) == "1") {
    std::filesystem::create_directories(std::filesystem::path(Expected(c.ExpectedName)).parent_path());
    std::ofstream(Expected(c.ExpectedName), std::ios::binary) << actual;
  }
  EXPECT_EQ(actual, ReadAll(Expected(c.ExpectedName)));
  // Nothing else was written beside it.
  if (*c.TargetDir) {
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir / c.TargetDir),
                            std::filesystem::directory_iterator()), 1);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Samples, DeliveryKinds,
    testing::Values(
        tCase{"file", VNT32_PROGRAM, "", "QUEUE.TXT", "file.txt"},
        tCase{"netmail", VNT32_PROGRAM, "netmail", "netmail/2.msg", "netmail.msg"},
        tCase{"msg", VNT32_PROGRAM, "local area", "local area/2.msg", "area.msg"},
        tCase{"pkt-echomail", VNT32_PROGRAM, "inbound", "inbound/41C00000.PKT", "echomail.pkt"},
        tCase{"pkt-netmail", VNT32_PROGRAM, "inbound", "inbound/41C00000.PKT", "netmail.pkt"},
        tCase{"netmail", VNT2_PROGRAM, "netmail", "netmail/2.msg", "netmail-os2.msg"}),
    ExpectedFileName);

// A delivery that cannot be written is logged before "Complete!", shown
// on the console, and the run goes on to its end with exit code 30.
TEST(DeliveryFailure, MissingNetmailDirectoryIsLogged) {
  VNT_REQUIRE_TOOL(!FakeTimeLibrary().empty(), "faketime");
  tTempDir dir;
  dir.Write("VNT.CTL", ReadAll(std::string(VNT_SOURCE_DIR) + "/examples/ctl/netmail/VNT.CTL"));
  dir.Write("VNT.TPL", Template);
  MakeOutbound(dir);
  tRunOptions options;
  options.FakeTime = FrozenClock;
  const tRunResult result = RunInstalled(InstallProgram(VNT32_PROGRAM, dir.Path()), options);
  EXPECT_EQ(result.ExitCode, 30);
  EXPECT_EQ(result.Stderr, "   \u25BA Can't create report file " + dir.Path() + "/netmail/2.msg\n");
  const std::string log = dir.Read("VNT.LOG");
  EXPECT_NE(log.find("12:00:00 Write report to disk\n"
                     "12:00:00 \u25BA Can't create report file " + dir.Path() + "/netmail/2.msg\n"
                     "12:00:00 Complete!\n"),
            std::string::npos)
      << log;
  EXPECT_FALSE(std::filesystem::exists(dir / "netmail"));
}
