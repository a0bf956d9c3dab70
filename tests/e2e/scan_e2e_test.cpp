// The built program over a sample outbound in every layout: the scan's
// lines of its log at LOGFORMAT ALL.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <utime.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <set>

#include <string>
#include <vector>

#include "support/host_text.h"
#include "support/run_program.h"
#include "support/test_platform.h"

namespace {

constexpr time_t Nov1999 = 942131104;  // 09/11/1999 07:05:04 UTC

void Put(const tTempDir& dir, const std::string& name, const std::string& bytes,
         time_t mtime = Nov1999) {
  dir.Write(name, bytes);
  ASSERT_TRUE(SetFileTime(dir / name, mtime));
}

// Texts as the log holds them.
std::vector<std::string> HostTexts(const std::vector<std::string>& described) {
  std::vector<std::string> texts;
  for (const std::string& text : described) texts.push_back(HostText(text));
  return texts;
}

// The log's texts without their time stamps, from the scan's first line up
// to the first line that the scan does not write.
std::vector<std::string> ScanLines(const std::string& log) {
  std::vector<std::string> texts;
  bool inScan = false;
  size_t start = 0;
  const std::string rule = HostText("\xC4");
  for (size_t end; (end = log.find('\n', start)) != std::string::npos; start = end + 1) {
    const std::string line = log.substr(start, end - start);
    const std::string text = line.size() > 9 ? line.substr(9) : "";
    if (text == "Scan file boxes and binkley style outbound directory") inScan = true;
    if (!inScan) continue;
    if (text.rfind("T-Mail", 0) == 0 || text.rfind("Sort", 0) == 0 || line.rfind(rule, 0) == 0) break;
    texts.push_back(text);
  }
  return texts;
}

class tScanRun : public ::testing::TestWithParam<const char*> {};

TEST_P(tScanRun, LogOfASampleOutbound) {
  tTempDir dir;
  const std::string d = dir.Path();
  Put(dir, "arc/00000001.MO0", std::string(1000, 'a'), Nov1999 - 86400);
  Put(dir, "out/01f40064.clo", "^" + d + "/arc/00000001.MO0\r\n#GONE.ZIP\r\n");
  Put(dir, "boxes/024ss16i.00h/report.tic", std::string(40, 't'));
  Put(dir, "long/N.2.5020.1236.0.CRASH.MAIL", std::string(2000, 'm'));
  Put(dir, "lboxes/2.5020.1235.0.H/photo.jpg", std::string(300, 'p'));
  dir.Write("VNT.TPL", "@QUEUEBEGIN\r\n@NODE\r\n@QUEUEEND\r\n");
  dir.Write("VNT.CTL",
            "DEFZONE 2\r\nBSO out\r\nFILEBOXES boxes\r\nLONGBSO long\r\n"
            "LONGFILEBOXES lboxes\r\nAREAPATH FILE report.txt\r\nTEMPLATE VNT.TPL\r\n"
            "LOGFILE VNT.LOG\r\nLOGSTATE REWRITE\r\nLOGFORMAT ALL\r\n");
  const tRunResult run = RunInstalled(InstallProgram(GetParam(), d));
  ASSERT_EQ(run.ExitCode, 0) << run.Stdout;

  const std::string out = d + "/out", boxes = d + "/boxes/", lng = d + "/long/",
                    lboxes = d + "/lboxes/", arc = d + "/arc/00000001.MO0";
  EXPECT_EQ(ScanLines(dir.Read("VNT.LOG")), HostTexts({
      "Scan file boxes and binkley style outbound directory",
      "Scan " + out + ".*",
      "Found out",
      "Set zone 2 for scanning directory " + out + "/",
      "Analyze " + out + "/",
      "Scan " + out + "/*.*",
      "Found 01f40064.clo",
      "Analyze 01F40064.CLO",
      "Analyze 1 01F40064",
      "Decoded address 2:500/100.0",
      "\x10 Set additional flag C for 2:500/100.0",
      "\x10 Set new date for 2:500/100.0 => 07:05:04  09/11/1999",
      "Analyze " + out + "/01F40064.CLO",
      "Analyze " + arc,
      "Analyze " + arc + " => 07:05:04  08/11/1999",
      "For 2:500/100.0: NetMail = 0, ArcMail = 1, Files = 0",
      "\x10 Set new date for 2:500/100.0 => 07:05:04  08/11/1999",
      "\x10 Set additional flag C for 2:500/100.0",
      "Analyze " + out + "/GONE.ZIP",
      "File " + out + "/GONE.ZIP not found",
      "Analyze " + boxes,
      "Scan " + boxes + "*.*",
      "Found 024ss16i.00h",
      "Analyze 024SS16I.00H",
      "Analyze 3 024SS16I.00H",
      "Decoded address 2:5020/1234.0",
      "Analyze " + boxes + "024SS16I.00H/",
      "Scan " + boxes + "024SS16I.00H/*.*",
      "Found report.tic",
      "Analyze REPORT.TIC",
      "For 2:5020/1234.0: NetMail = 0, ArcMail = 0, Files = 1",
      "\x10 Set new date for 2:5020/1234.0 => 07:05:04  09/11/1999",
      "\x10 Set additional flag H for 2:5020/1234.0",
      "Analyze " + lng,
      "Scan " + lng + "*.*",
      "Found N.2.5020.1236.0.CRASH.MAIL",
      "Analyze N.2.5020.1236.0.CRASH.MAIL",
      "Analyze 0 N.2.5020.1236.0",
      "N.2.5020.1236.0",
      "Decoded address 2:5020/1236.0",
      "For 2:5020/1236.0: NetMail = 1, ArcMail = 0, Files = 0",
      "\x10 Set new date for 2:5020/1236.0 => 07:05:04  09/11/1999",
      "\x10 Set additional flag C for 2:5020/1236.0",
      "Analyze " + lboxes,
      "Scan " + lboxes + "*.*",
      "Found 2.5020.1235.0.H",
      "Analyze 2.5020.1235.0.H",
      "Analyze 4 2.5020.1235.0",
      "2.5020.1235.0",
      "Decoded address 2:5020/1235.0",
      "Analyze " + lboxes + "2.5020.1235.0.H/",
      "Scan " + lboxes + "2.5020.1235.0.H/*.*",
      "Found photo.jpg",
      "Analyze PHOTO.JPG",
      "For 2:5020/1235.0: NetMail = 0, ArcMail = 0, Files = 1",
      "\x10 Set additional flag H for 2:5020/1235.0"}));
}

// A hub's outbound: hundreds of flow files, which the program may read
// ahead while it works through the entries before them. Each must count
// exactly what it held, whatever its spelling and size, and files that are
// no flow file to read (empty, a FIFO, a directory) are not read.
TEST_P(tScanRun, EveryFlowFileOfAHubIsReadWhole) {
  tTempDir dir;
  const std::string d = dir.Path();
  constexpr int Nodes = 700;
  const char flavours[] = "CDFHIR";
  std::set<std::string> expected;
  auto hex = [](unsigned value) {
    char text[9];
    std::snprintf(text, sizeof text, "%08X", value);
    return std::string(text);
  };
  for (int i = 0; i < Nodes; ++i) {
    const unsigned net = 0x100 + static_cast<unsigned>(i);
    std::string name = hex(net << 16 | 1) + "." + flavours[i % 6] + "LO";
    if (i % 2 == 1)
      for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    int bundles = i % 4 + 1;
    std::string lines;
    int64_t size = 0;
    for (int k = 0; k < bundles; ++k) {
      const std::string bundle = hex(static_cast<unsigned>(i * 8 + k)) + ".MO" + std::to_string(k);
      dir.Write("out/" + bundle, std::string(static_cast<size_t>(100 * k + i), 'b'));
      lines += "^" + d + "/out/" + bundle + (i % 3 == 0 ? "\n" : "\r\n");
      size += 100 * k + i;
    }
    if (i == 5) {
      // Larger than any read ahead: the same bundle named on 2,000 lines.
      const std::string line = "^" + d + "/out/" + hex(40) + ".MO0\r\n";
      for (int k = 0; k < 2000; ++k) lines += line;
      bundles += 2000;
      size += 2000 * 5;
    }
    dir.Write("out/" + name, lines);
    expected.insert("2:" + std::to_string(net) + "/1.0 " + std::to_string(bundles) + " " +
                    std::to_string(size));
  }
  dir.Write("out/0000FF01.FLO", "");
  ASSERT_EQ(mkfifo((dir / "out/0000FF02.FLO").c_str(), 0644), 0);
  dir.MakeDir("out/0000FF03.CLO");
  dir.Write("VNT.TPL", "@QUEUEBEGIN\r\n@NODE(L,20) @CFILES(L,A,6) @MSIZE(L,A,,B,9)\r\n@END\r\n");
  dir.Write("VNT.CTL",
            "DEFZONE 2\r\nBSO out\r\nAREAPATH FILE report.txt\r\nTEMPLATE VNT.TPL\r\n"
            "LOGFILE VNT.LOG\r\nLOGSTATE REWRITE\r\n");
  const tRunResult run = RunInstalled(InstallProgram(GetParam(), d));
  ASSERT_EQ(run.ExitCode, 0) << run.Stdout;
  std::set<std::string> reported, empty;
  const std::string report = dir.Read("report.txt");
  for (size_t start = 0, end; (end = report.find("\r\n", start)) != std::string::npos; start = end + 2) {
    std::string line;  // its fields, one blank between them
    for (char c : report.substr(start, end - start))
      if (c != ' ' || (!line.empty() && line.back() != ' ')) line += c;
    while (!line.empty() && line.back() == ' ') line.pop_back();
    if (line.rfind("2:0/", 0) == 0) empty.insert(line);
    else reported.insert(line);
  }
  EXPECT_EQ(reported, expected);
  // The empty flow file, the FIFO and the directory stand for their nodes
  // with nothing counted.
  EXPECT_EQ(empty, (std::set<std::string>{"2:0/65281.0 0 0", "2:0/65282.0 0 0", "2:0/65283.0 0 0"}));
}

INSTANTIATE_TEST_SUITE_P(Programs, tScanRun, ::testing::Values(VNT32_PROGRAM, VNT2_PROGRAM),
                         [](const testing::TestParamInfo<const char*>& program) {
                           return std::string(program.param) == VNT32_PROGRAM ? "vnt32" : "vnt2";
                         });

// binkd keeps a hold file NNNNnnnn.hld, a try file NNNNnnnn.try, and while it
// calls a busy flag .bsy and a call flag .csy per node. Their names look
// like short fileboxes and busy flags; they add no level-0 line to the log.
TEST(ScanEndToEnd, BinkdFilesAddNoLevel0Line) {
  auto level0Lines = [](bool withBinkdFiles) {
    tTempDir dir;
    dir.Write("out/139c0064.cut", std::string(500, 'p'));
    dir.Write("out/139c0064.bsy", "");
    if (withBinkdFiles) {
      dir.Write("out/139c0064.hld", "1798000000\n");
      dir.Write("out/139c0064.try", "\x05" "00001Connection refused\n");
      dir.Write("out/139c0064.csy", "");
      dir.Write("out/139c0065.hld", "1798000000\n");  // a node with no mail
      dir.Write("out/139c0065.try", "\x05" "00001Connection refused\n");
    }
    dir.Write("VNT.TPL", "@QUEUEBEGIN\r\n@NODE(L,12) @PFLAGS\r\n@END\r\n");
    dir.Write("VNT.CTL",
              "DEFZONE 2\r\nBSO out\r\nAREAPATH FILE report.txt\r\n"
              "LOGFILE VNT.LOG\r\nLOGSTATE REWRITE\r\nLOGFORMAT NORMAL\r\n");
    const tRunResult run = RunInstalled(InstallProgram(VNT32_PROGRAM, dir.Path()));
    EXPECT_EQ(run.ExitCode, 0) << run.Stdout;
    EXPECT_EQ(dir.Read("report.txt"), "2:5020/100.0     Cb\r\n");
    const std::string log = dir.Read("VNT.LOG");
    // The texts after the three header lines, without their time stamps
    // and without the memory figure, which changes from run to run.
    std::vector<std::string> texts;
    size_t start = 0;
    for (size_t end, n = 0; (end = log.find("\r\n", start)) != std::string::npos;
         start = end + 2, ++n) {
      const std::string line = log.substr(start, end - start);
      const std::string text = line.size() > 9 ? line.substr(9) : line;
      if (n >= 3 && text.rfind("Available free memory", 0) != 0) texts.push_back(text);
    }
    return texts;
  };
  const std::vector<std::string> binkd = level0Lines(true);
  EXPECT_EQ(binkd, level0Lines(false));
  for (const std::string& line : binkd) EXPECT_EQ(line.find("not found"), std::string::npos) << line;
}

// binkd marks the line of every file it has sent by overwriting the line's
// first character with "~", and removes the flow file only once every line
// is marked. After a session that broke off, a flow file holds both: the
// marked lines (a "^" bundle deleted, a "#" file truncated, a plain line's
// file still there with its leading "/" now "~") and the lines that wait.
TEST(ScanEndToEnd, LinesOfFilesThatBinkdSentAreNotCounted) {
  enum tMark { Waiting, MarkedByBinkd, MarkedByHand };  // by hand: "~" + the whole path
  struct tCase {
    const char* Shape;
    bool BundleSent, TicSent;
    tMark Zip;
  };
  const tCase cases[] = {
      {"nothing sent yet", false, false, Waiting},
      {"the bundle sent and deleted", true, false, Waiting},
      {"the bundle sent, the tic sent and truncated", true, true, Waiting},
      {"the attached file sent, still on disk", false, false, MarkedByBinkd},
      {"a hand-made ~/path line, the file on disk", false, false, MarkedByHand},
      {"everything sent, the flow file not yet removed", true, true, MarkedByBinkd},
  };
  for (const tCase& c : cases) {
    SCOPED_TRACE(c.Shape);
    tTempDir dir;
    const std::string d = dir.Path();
    const std::string bundle = d + "/out/00000001.we0", tic = d + "/out/00000002.tic",
                      zip = d + "/files/nodelist.zip";
    if (!c.BundleSent) dir.Write("out/00000001.we0", std::string(30, 'b'));
    dir.Write("out/00000002.tic", c.TicSent ? "" : std::string(70, 't'));
    dir.Write("files/nodelist.zip", std::string(5000, 'z'));
    const std::string zipLine = c.Zip == Waiting ? zip : c.Zip == MarkedByBinkd ? "~" + zip.substr(1) : "~" + zip;
    dir.Write("out/139c0064.flo", (c.BundleSent ? "~" : "^") + bundle + "\n" +
                                      (c.TicSent ? "~" : "#") + tic + "\n" + zipLine + "\n");
    dir.Write("VNT.TPL", "@QUEUEBEGIN\r\n@NODE(L,12)/@CFILES(L,NAF,1)/@MSIZE(L,NAF,,B,4)\r\n@END\r\n");
    dir.Write("VNT.CTL",
              "DEFZONE 2\r\nBSO out\r\nAREAPATH FILE report.txt\r\n"
              "LOGFILE VNT.LOG\r\nLOGSTATE REWRITE\r\nLOGFORMAT ALL\r\n");
    const tRunResult run = RunInstalled(InstallProgram(VNT32_PROGRAM, d));
    ASSERT_EQ(run.ExitCode, 0) << run.Stdout;
    const int items = !c.BundleSent + !c.TicSent + (c.Zip == Waiting);
    const int bytes = (c.BundleSent ? 0 : 30) + (c.TicSent ? 0 : 70) + (c.Zip == Waiting ? 5000 : 0);
    std::string report = dir.Read("report.txt");
    report.erase(std::remove(report.begin(), report.end(), ' '), report.end());
    EXPECT_EQ(report, "2:5020/100.0/" + std::to_string(items) + "/" + std::to_string(bytes) + "\r\n");
    // A marked line is neither looked up nor logged.
    const std::string log = dir.Read("VNT.LOG");
    EXPECT_EQ(log.find("not found"), std::string::npos) << log;
    EXPECT_EQ(log.find("Analyze " + bundle) == std::string::npos, c.BundleSent) << log;
    EXPECT_EQ(log.find("Analyze " + tic) == std::string::npos, c.TicSent) << log;
    EXPECT_EQ(log.find("nodelist.zip") == std::string::npos, c.Zip != Waiting) << log;
  }
}

}  // namespace
