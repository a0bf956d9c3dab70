// vnt32.exe under wine: the troubles that hide mail from the report or the
// log end the run with exit code 31, each told once on the console and in
// the log; a failed delivery's 30 comes first.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "e2e/wine_support.h"
#include "support/test_platform.h"

namespace {
const std::string Warn = "   \x10 ";
const std::string Base = "DEFZONE 2\r\nAREAPATH FILE report.txt\r\nLOGSTATE REWRITE\r\n";
}  // namespace

TEST(WineTroubles, MissingDirectoriesAndALostLog) {
  VNT_REQUIRE_WIN32_PROGRAM();
  tTempDir dir;
  dir.Write("VNT.TPL", "Queue\r\n");
  const std::string bso = WinePath(dir / "nowhere/"), tmail = WinePath(dir / "tm/");
  dir.Write("VNT.CTL", Base + "BSO " + bso + "\r\nT-MAIL_PACKETS " + tmail + "\r\n");
  tRunResult run = RunWin32Program(dir.Path());
  EXPECT_EQ(run.ExitCode, 31);
  for (const std::string& path : {bso, tmail}) {
    const std::string text = "Path of directory " + path + " not found";
    EXPECT_NE(run.Stdout.find(Warn + text + "\r\n"), std::string::npos) << run.Stdout;
    EXPECT_NE(dir.Read("VNT.LOG").find(" " + text + "\r\n"), std::string::npos);
  }
  EXPECT_EQ(dir.Read("report.txt"), "Queue\r\n");

  // A log in a directory that does not exist: its whole name and the
  // system's reason.
  dir.MakeDir("out");
  const std::string log = WinePath(dir / "nodir/VNT.LOG");
  dir.Write("VNT.CTL", Base + "BSO out\r\nLOGFILE " + log + "\r\n");
  run = RunWin32Program(dir.Path());
  EXPECT_EQ(run.ExitCode, 31);
  const std::string head = Warn + "Can't create Log-file: " + log + ": ";
  const size_t at = run.Stdout.find(head);
  ASSERT_NE(at, std::string::npos) << run.Stdout;
  const size_t end = run.Stdout.find("\r\n", at);
  EXPECT_GT(end, at + head.size()) << "a reason follows";
  EXPECT_EQ(run.Stdout.substr(end, Warn.size() + 17), "\r\n" + Warn + "Log is desabled");

  // Both: the failed delivery's code.
  dir.Write("VNT.CTL", "DEFZONE 2\r\nBSO " + bso + "\r\nAREAPATH FILE nodir\\report.txt\r\n");
  EXPECT_EQ(RunWin32Program(dir.Path()).ExitCode, 30);
}

// A flow file and a point directory that the user may not read, as that
// user: each told with the system's reason.
TEST(WineTroubles, UnreadableFlowFileAndPointDirectory) {
  VNT_REQUIRE_WIN32_PROGRAM();
  if (geteuid() == 0) VNT_REQUIRE_TOOL(!SetprivProgram().empty(), "util-linux (setpriv)");
  const std::string prefix = WinePrefixOfUnprivileged();
  ASSERT_FALSE(prefix.empty());
  tTempDir dir;
  dir.Write("VNT.TPL", "Queue\r\n");
  dir.Write("out/139C0001.FLO", WinePath(dir / "out/b.mo0") + "\r\n");
  dir.Write("out/b.mo0", "bundle");
  dir.Write("out/139C0064.PNT/00000007.HUT", "point mail");
  dir.Write("VNT.CTL", Base + "BSO " + WinePath(dir / "out/") + "\r\n");
  GiveToUnprivileged(dir.Path());
  chmod((dir / "out/139C0001.FLO").c_str(), 0);
  chmod((dir / "out/139C0064.PNT").c_str(), 0);
  tRunOptions options;
  options.Unprivileged = true;
  options.Environment["WINEPREFIX"] = prefix;
  const tRunResult run = RunWin32Program(dir.Path(), options);
  chmod((dir / "out/139C0064.PNT").c_str(), 0755);
  EXPECT_EQ(run.ExitCode, 31) << run.Stdout << run.Stderr;
  for (const std::string& name :
       {WinePath(dir / "out/139C0001.FLO"), WinePath(dir / "out/139C0064.PNT/")}) {
    const std::string head = Warn + "\x10 Can't read " + name + ": ";
    const size_t at = run.Stdout.find(head);
    ASSERT_NE(at, std::string::npos) << run.Stdout;
    EXPECT_GT(run.Stdout.find("\r\n", at), at + head.size()) << "a reason follows";
    EXPECT_NE(dir.Read("VNT.LOG").find(" \x10 Can't read " + name + ": "), std::string::npos);
  }
  EXPECT_EQ(dir.Read("report.txt"), "Queue\r\n");
}
