// vnt32.exe under wine scans a real outbound reached through drive Z: and
// writes the same report as the native vnt32 for the same tree.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>

#include <filesystem>

#include "e2e/wine_support.h"
#include "support/test_platform.h"

namespace {

// Ten o'clock on 1 December 2026, UTC: both programs run with TZ=UTC.
const time_t Stamp = 1796119200;

void SetStamp(const std::string& path) { SetFileTime(path, Stamp); }

// Every queue, total and configuration field whose text does not depend
// on the clock or on the machine's drives.
const char* const Template =
    "Queue of @MAINAKA: @QUEUE entries, Vantor @VERSION\r\n"
    "@IF(@QUEUE,>,0)\r\n"
    "@QUEUEBEGIN\r\n"
    "@NODE(L,20)|@MSIZE(R,NAF,.,B,14)|@MSIZE(R,N,,K,6)|@CFILES(R,NAF,4)|"
    "@PERCENT|@PFLAGS|@FLAGS|@FROMDAY\r\n"
    "@END\r\n"
    "@END\r\n"
    "Total @TSIZE(R,NAF,.,B,14) @TSIZE(L,A,,M,6)| @TFILES(R,NAF,4)\r\n";

// A BinkleyTerm-style outbound with points, flow files, a busy flag, names
// in both letter cases and a file above 4 GiB.
void MakeOutbound(const tTempDir& tree) {
  const std::string out = "out/outbound/";
  tree.Write(out + "01F40064.CUT", std::string(1500, 'n'));
  tree.Write(out + "01f40064.pnt/00000001.out", std::string(200, 'p'));
  tree.Write(out + "01F40065.BSY", "");
  tree.Write("files/arc.su0", std::string(700, 'a'));
  tree.Write("files/doc.txt", std::string(300, 'f'));
  tree.Write(out + "01f40065.hlo", "^" + tree.Path() + "/files/arc.su0\r\n" + tree.Path() +
                                       "/files/doc.txt\r\n" + tree.Path() + "/files/huge.iso\r\n");
  tree.Write(out + "0c8a0001.clo", tree.Path() + "/files/doc.txt\r\n");
  tree.Write("out/outbound.001/00010002.dut", std::string(99, 'd'));
  tree.Write("files/huge.iso", "");
  ASSERT_EQ(truncate((tree / "files/huge.iso").c_str(), 5LL << 30), 0);
  for (const auto& entry : std::filesystem::recursive_directory_iterator(tree.Path()))
    SetStamp(entry.path().string());
}

std::string Configuration(const std::string& bso, const std::string& report,
                          const std::string& templ) {
  return "MAINADDRESS 2:500/1.0\r\nBSO " + bso + "\r\nDEFZONE 2\r\nAREAPATH FILE " + report +
         "\r\nTEMPLATE " + templ + "\r\nLOGSTATE REWRITE\r\nLOGFORMAT ALL\r\n";
}

}  // namespace

TEST(WineOutboundReport, SameReportAsTheNativeProgram) {
  VNT_REQUIRE_WIN32_PROGRAM();
  tTempDir tree;
  MakeOutbound(tree);
  tree.Write("VNT.TPL", Template);

  tTempDir native;
  native.Write("VNT.CTL", Configuration(tree / "out/outbound/", native / "report.txt",
                                        tree / "VNT.TPL"));
  const tRunResult nativeRun = RunInstalled(InstallProgram(VNT32_PROGRAM, native.Path()));
  ASSERT_EQ(nativeRun.ExitCode, 0) << nativeRun.Stdout;

  tTempDir windows;
  windows.Write("VNT.CTL", Configuration(WinePath(tree / "out/outbound/"),
                                         WinePath(windows / "REPORT.TXT"),
                                         WinePath(tree / "VNT.TPL")));
  const tRunResult wineRun = RunWin32Program(windows.Path());
  ASSERT_EQ(wineRun.ExitCode, 0) << wineRun.Stdout;

  const std::string report = native.Read("report.txt");
  EXPECT_NE(report.find("2:500/101.0"), std::string::npos) << report;
  EXPECT_EQ(windows.Read("REPORT.TXT"), report);

  // The Windows program reached the tree through its drive letter.
  const std::string log = windows.Read("VNT.LOG");
  EXPECT_NE(log.find(" Analyze " + WinePath(tree / "out/outbound/") + "\r\n"),
            std::string::npos)
      << log;
}
