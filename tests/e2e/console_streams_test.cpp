// What the native programs write to their standard streams and their log
// on this host: warnings on standard error, everything else on standard
// output, LF line ends, and text that is valid UTF-8 whatever the names in
// the outbound hold; colours and BELs only on a terminal.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "e2e/tool_support.h"
#include "support/run_program.h"
#include "support/test_platform.h"

namespace {

const std::string Warn = "   \u25BA ";

using tool_test::Quoted;
using tool_test::Shell;
using tool_test::tCommand;

bool HavePython() { return tool_test::HaveCommand("python3"); }

// Whether Python's UTF-8 decoder takes the bytes (not one invalid sequence).
bool ValidUtf8(const tTempDir& dir, const std::string& bytes) {
  dir.Write("decode.bin", bytes);
  return Shell("python3 -c 'import sys; open(sys.argv[1], \"rb\").read().decode(\"utf-8\")' '" +
               dir / "decode.bin" + "' 2>&1")
             .Status == 0;
}

}  // namespace

// Standard output thrown away, as a cron line may do: the warnings of the
// run are all on standard error, and the banner is not.
TEST(ConsoleStreams, WarningsReachStandardErrorAlone) {
  tTempDir dir;
  dir.Write("VNT.CTL", "BSO nowhere\r\nDEFZONE 2\r\nAREAPATH FILE report.txt\r\nFOO bar\r\n");
  dir.Write("VNT.TPL", "Queue\r\n");
  const std::string installed = InstallProgram(VNT32_PROGRAM, dir.Path());
  const tCommand run = Shell(Quoted(installed) + " 2>&1 >/dev/null");
  EXPECT_EQ(run.Status, 31);
  EXPECT_EQ(run.Output, Warn + "FOO bar\n" + Warn + "Path of directory " + dir / "nowhere/" +
                            " not found\n");

  // A fatal run on pipes: the message on standard error, no BEL anywhere.
  dir.Write("VNT.CTL", "AREAPATH MSG \"/tmp\r\n");
  const tRunResult fatal = RunInstalled(installed);
  EXPECT_EQ(fatal.ExitCode, 22);
  EXPECT_EQ(fatal.Stderr, Warn + "Invalid param of alias AREAPATH\n");
  EXPECT_EQ(fatal.Stdout.find('\a'), std::string::npos);
  EXPECT_EQ(fatal.Stdout.find('\r'), std::string::npos);
  EXPECT_EQ(fatal.Stdout.substr(0, 8), " Vantor ");
}

// A terminal gets the colours and the program's BELs: the two of a fatal
// error and the one of an unknown keyword.
TEST(ConsoleStreams, TerminalGetsColoursAndBells) {
  tTempDir dir;
  dir.Write("VNT.CTL", "FOO bar\r\n");
  const tRunResult run = RunOnTerminal(InstallProgram(VNT32_PROGRAM, dir.Path()));
  EXPECT_EQ(run.ExitCode, 23);
  EXPECT_EQ(std::count(run.Stdout.begin(), run.Stdout.end(), '\a'), 3) << run.Stdout;
  EXPECT_NE(run.Stdout.find("\x1b[0;33;40m   \u25BA FOO bar\x1b[0;37;40m"),
            std::string::npos)
      << run.Stdout;
}

// Names that hold every byte from 0x01 to 0xFF (but "/"), on the console
// log, in the log file and in the warnings of the directory settings that
// name them: valid UTF-8 to a real decoder, no ESC, LF line ends only, a CR
// or LF of a name as "?".
TEST(ConsoleStreams, EveryByteOfANameGivesValidUtf8) {
  VNT_REQUIRE_TOOL(HavePython(), "python3");
  tTempDir dir;
  dir.MakeDir("out");
  std::string all;
  for (int c = 1; c < 256; ++c)
    if (c != '/') {
      dir.Write("out/" + std::string("N") + static_cast<char>(c) + ".BIN", "x");
      all += static_cast<char>(c);
    }
  // The same bytes in four directory settings that do not exist, but those
  // that a VNT.CTL line cannot hold in a value.
  std::string usable;
  for (char c : all)
    if (c != '\r' && c != '\n' && c != '\x1a' && c != ' ' && c != '\t' && c != ';') usable += c;
  const size_t quarter = usable.size() / 4 + 1;
  const char* settings[] = {"FILEBOXES", "LONGBSO", "LONGFILEBOXES", "T-MAIL_PACKETS"};
  std::string ctl = "BSO out\r\nDEFZONE 2\r\nAREAPATH FILE report.txt\r\nLOGFORMAT ALL\r\n";
  for (size_t i = 0; i < 4; ++i)
    ctl += std::string(settings[i]) + " m" + usable.substr(i * quarter, quarter) + "\r\n";
  dir.Write("VNT.TPL", "@QUEUE\r\n");
  const std::string installed = InstallProgram(VNT32_PROGRAM, dir.Path());
  for (const char* state : {"CONSOLE", "REWRITE"}) {
    SCOPED_TRACE(state);
    dir.Write("VNT.CTL", ctl + "LOGSTATE " + state + "\r\n");
    const tRunResult run = RunInstalled(installed);
    EXPECT_EQ(run.ExitCode, 31);
    const std::string log = std::string(state) == "CONSOLE" ? run.Stdout : dir.Read("VNT.LOG");
    for (const std::string* text : {&run.Stdout, &run.Stderr, &log}) {
      EXPECT_TRUE(ValidUtf8(dir, *text)) << *text;
      EXPECT_EQ(text->find('\x1b'), std::string::npos);
      EXPECT_EQ(text->find('\r'), std::string::npos);
    }
    // Every name on a line of its own, its CR and LF as "?".
    EXPECT_NE(log.find(" Found N?.BIN\n"), std::string::npos) << log;
    size_t found = 0;
    for (size_t at = log.find(" Found N"); at != std::string::npos; at = log.find(" Found N", at + 1))
      ++found;
    EXPECT_EQ(found, all.size());
    if (std::string(state) == "REWRITE") {
      // One warning per setting, and nothing else, on standard error.
      EXPECT_EQ(std::count(run.Stderr.begin(), run.Stderr.end(), '\n'), 4) << run.Stderr;
      EXPECT_NE(run.Stderr.find(Warn + "Path of directory " + dir / "m"), std::string::npos);
    }
  }
}

// The journal's own reader shows the console lines of a failing run as
// text. Each line becomes one entry, as journald makes of a service's
// output, and journalctl reads them back from the journal file; the
// description's own bytes (CP437, CR) would be blobs, as the control shows.
TEST(ConsoleStreams, JournalShowsTheLinesAsText) {
  const std::string remote = "/lib/systemd/systemd-journal-remote";
  VNT_REQUIRE_TOOL(access(remote.c_str(), X_OK) == 0, "systemd-journal-remote");
  VNT_REQUIRE_TOOL(Shell("command -v journalctl >/dev/null 2>&1").Status == 0, "systemd");
  tTempDir dir;
  dir.Write("VNT.CTL", "AREAPATH MSG \"/tmp\r\n");
  const tRunResult run = RunInstalled(InstallProgram(VNT32_PROGRAM, dir.Path()));
  ASSERT_EQ(run.ExitCode, 22);
  std::vector<std::string> lines;
  for (const std::string* stream : {&run.Stdout, &run.Stderr}) {
    size_t start = 0;
    for (size_t end; (end = stream->find('\n', start)) != std::string::npos; start = end + 1)
      lines.push_back(stream->substr(start, end - start));
  }
  ASSERT_EQ(lines.size(), 3u);
  lines.push_back("   \x10 described\r");  // the control
  std::string export_;
  uint64_t stamp = 1766232000000000;
  for (const std::string& line : lines) {
    export_ += "__REALTIME_TIMESTAMP=" + std::to_string(stamp++) + "\nMESSAGE\n";
    for (int i = 0; i < 8; ++i) export_ += static_cast<char>((line.size() >> (8 * i)) & 0xFF);
    export_ += line + "\nSYSLOG_IDENTIFIER=vnt32\n\n";
  }
  dir.Write("export.bin", export_);
  const tCommand load = Shell(remote + " -o " + Quoted(dir / "run.journal") + " - < " +
                              Quoted(dir / "export.bin") + " 2>&1");
  ASSERT_EQ(load.Status, 0) << load.Output;
  const tCommand shown =
      Shell("journalctl --file=" + Quoted(dir / "run.journal") + " -o short --no-pager 2>&1");
  ASSERT_EQ(shown.Status, 0) << shown.Output;
  for (size_t i = 0; i < 3; ++i)
    EXPECT_NE(shown.Output.find("vnt32: " + lines[i] + "\n"), std::string::npos) << shown.Output;
  EXPECT_NE(shown.Output.find("vnt32: " + Warn + "Invalid param of alias AREAPATH\n"),
            std::string::npos)
      << shown.Output;
  EXPECT_EQ(shown.Output.find("blob data"), shown.Output.rfind("blob data")) << shown.Output;
  EXPECT_NE(shown.Output.find("[14B blob data]"), std::string::npos) << shown.Output;
}
