// What a run promises to the tree it works on, checked on the real program
// over the example outbound: it writes its log and its report and nothing
// else; every other file keeps its bytes; a second run adds a second
// message or packet and leaves the first as it was; no temporary file is
// left behind.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>

#include "support/case_names.h"
#include "support/files.h"
#include "support/run_program.h"
#include "support/test_platform.h"

namespace {

namespace fs = std::filesystem;
using tTree = std::map<std::string, std::string>;  // relative path -> bytes

tTree Snapshot(const std::string& root) {
  tTree tree;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    const std::string rel = fs::relative(entry.path(), root).string();
    tree[rel] = entry.is_directory() ? std::string("<dir>") : ReadAll(entry.path().string());
  }
  return tree;
}

struct tCase {
  const char* Sample;     // directory under examples/ctl
  const char* TargetDir;  // made before the runs; "" for none
  bool Replaces;          // a plain file, replaced by the second run
};

std::string SampleName(const testing::TestParamInfo<tCase>& info) {
  return TestNameOf(info.param.Sample);
}

class RunWritesOnlyItsReportAndLog : public testing::TestWithParam<tCase> {};

TEST_P(RunWritesOnlyItsReportAndLog, OverTheExampleOutbound) {
  const tCase& c = GetParam();
  tTempDir dir;
  fs::copy(std::string(VNT_SOURCE_DIR) + "/examples/demo", dir.Path(),
           fs::copy_options::recursive);
  fs::remove(dir / "VNT.LOG");
  dir.Write("VNT.CTL",
            ReadAll(std::string(VNT_SOURCE_DIR) + "/examples/ctl/" + c.Sample + "/VNT.CTL"));
  if (*c.TargetDir) dir.MakeDir(c.TargetDir);
  const std::string program = InstallProgram(VNT32_PROGRAM, dir.Path());

  const tTree before = Snapshot(dir.Path());
  std::set<std::string> reports;  // what the runs added besides the log
  tTree previous = before;
  for (int run = 1; run <= 2; ++run) {
    const tRunResult result = RunInstalled(program);
    ASSERT_EQ(result.ExitCode, 0) << result.Stdout;
    const tTree after = Snapshot(dir.Path());
    for (const auto& [path, bytes] : previous) {
      ASSERT_TRUE(after.count(path)) << path << " vanished in run " << run;
      if (path == "VNT.LOG" || (c.Replaces && reports.count(path))) continue;
      EXPECT_EQ(after.at(path), bytes) << path << " changed in run " << run;
    }
    for (const auto& [path, bytes] : after) {
      EXPECT_EQ(path.find(".tmp"), std::string::npos) << path;
      EXPECT_EQ(path.find(".TMP"), std::string::npos) << path;
      if (!previous.count(path) && path != "VNT.LOG") {
        EXPECT_FALSE(bytes.empty()) << path;
        reports.insert(path);
      }
    }
    previous = after;
  }
  // One file replaced in place, or one new message or packet per run.
  EXPECT_EQ(reports.size(), c.Replaces ? 1u : 2u);
  for (const std::string& path : reports)
    EXPECT_EQ(fs::path(path).parent_path().string(), c.TargetDir) << path;
  EXPECT_TRUE(previous.count("VNT.LOG"));
}

INSTANTIATE_TEST_SUITE_P(Samples, RunWritesOnlyItsReportAndLog,
                         testing::Values(tCase{"file", "", true},
                                         tCase{"netmail", "netmail", false},
                                         tCase{"msg", "local area", false},
                                         tCase{"pkt-echomail", "inbound", false},
                                         tCase{"pkt-netmail", "inbound", false}),
                         SampleName);

}  // namespace
