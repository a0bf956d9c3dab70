// The built programs over a hub's outbound with their helper threads and
// with none (VNT_THREADS=0): the same report and the same log, byte for
// byte, whatever the threads read ahead.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <string>

#include "support/run_program.h"
#include "support/test_platform.h"

namespace {

std::string Hex(unsigned value) {
  char text[9];
  std::snprintf(text, sizeof text, "%08X", value);
  return text;
}

std::string Lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

class tBothWays : public ::testing::TestWithParam<const char*> {};

TEST_P(tBothWays, SameReportAndLogWithThreadsAndWithout) {
  VNT_REQUIRE_TOOL(!FakeTimeLibrary().empty(), "faketime");
  tTempDir dir;
  const std::string d = dir.Path();
  const char flavours[] = "CDFHIR";
  for (int i = 0; i < 600; ++i) {
    const unsigned net = 0x100 + static_cast<unsigned>(i);
    const bool lower = i % 2 == 1;
    const std::string bundle = Hex(static_cast<unsigned>(i)) + ".MO" + std::to_string(i % 10);
    dir.Write("out/" + bundle, std::string(static_cast<size_t>(i + 1), 'b'));
    std::string lines = "^" + d + "/out/" + bundle + "\r\n";
    if (i % 7 == 0) lines += d + "/out/GONE" + std::to_string(i) + ".ZIP\r\n";
    if (i % 11 == 0) lines += "~" + d + "/out/" + bundle + "\r\n";
    const std::string flow = Hex(net << 16 | 1) + "." + flavours[i % 6] + "LO";
    dir.Write("out/" + (lower ? Lower(flow) : flow), i % 13 == 0 ? "" : lines);
    if (i % 50 == 3) {
      // A point directory of many points: read ahead as a batch of its own.
      const std::string point = Hex(net << 16 | 2) + ".PNT";
      for (unsigned p = 1; p <= 40; ++p) {
        const std::string name = Hex(p) + ".FLO";
        dir.Write("out/" + (lower ? Lower(point) : point) + "/" + (p % 2 ? Lower(name) : name), lines);
      }
    }
  }
  ASSERT_EQ(mkfifo((dir / "out/0000FF02.FLO").c_str(), 0644), 0);
  dir.MakeDir("out/0000FF03.CLO");
  dir.Write("VNT.TPL", "@QUEUEBEGIN\r\n@NODE(L,20) @CFILES(L,A,6) @MSIZE(L,A,,B,9) @FLAGS\r\n@END\r\n");
  dir.Write("VNT.CTL",
            "MAINADDRESS 2:5020/1.0\r\nDEFZONE 2\r\nBSO out\r\nAREAPATH FILE report.txt\r\nTEMPLATE VNT.TPL\r\n"
            "LOGFILE VNT.LOG\r\nLOGSTATE REWRITE\r\nLOGFORMAT ALL\r\n");
  if (geteuid() == 0) VNT_REQUIRE_TOOL(!SetprivProgram().empty(), "util-linux (setpriv)");
  const std::string installed = InstallProgram(GetParam(), d);
  GiveToUnprivileged(d);
  // A flow file of the outbound and one of a point directory that the run
  // may not read: told in their places, either way.
  ASSERT_EQ(chmod((dir / "out/01040001.ILO").c_str(), 0), 0);
  ASSERT_EQ(chmod((dir / ("out/" + Lower("01030002.PNT") + "/" + Lower("00000003.FLO"))).c_str(), 0), 0);
  std::string reports[2], logs[2];
  for (int threads = 0; threads < 2; ++threads) {
    tRunOptions options;
    options.FakeTime = "2026-12-20 12:00:00";
    options.Unprivileged = true;
    // Helpers asked for, so that two processors run them too.
    options.Environment["VNT_THREADS"] = threads ? "64" : "0";
    const tRunResult run = RunInstalled(installed, options);
    ASSERT_EQ(run.ExitCode, 31) << run.Stdout << run.Stderr;
    EXPECT_NE(run.Stderr.find("Can't read " + d + "/out/01040001.ILO: Permission denied"), std::string::npos)
        << run.Stderr;
    reports[threads] = dir.Read("report.txt");
    logs[threads] = dir.Read("VNT.LOG");
  }
  EXPECT_GT(reports[0].size(), 600u * 30);
  EXPECT_EQ(reports[0], reports[1]);
  EXPECT_EQ(logs[0], logs[1]);
}

INSTANTIATE_TEST_SUITE_P(Programs, tBothWays, ::testing::Values(VNT32_PROGRAM, VNT2_PROGRAM),
                         [](const testing::TestParamInfo<const char*>& program) {
                           return std::string(program.param) == VNT32_PROGRAM ? "vnt32" : "vnt2";
                         });

}  // namespace
