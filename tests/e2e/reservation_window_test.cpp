// Where a file system has neither the rename that refuses to replace nor
// hard links, a message or packet takes its final name first as an empty
// file, and a run killed before the rename leaves that empty file. A later
// run never takes that name again: it is neither reused nor overwritten.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "support/files.h"
#include "support/run_program.h"
#include "support/test_platform.h"

namespace {

std::map<std::string, std::string> FinalFiles(const tTempDir& dir) {
  std::map<std::string, std::string> files;
  for (const std::string& name : NamesIn(dir / "mail")) {
    const std::string ext = name.size() > 4 ? name.substr(name.size() - 4) : "";
    if (ext == ".msg" || ext == ".MSG" || ext == ".pkt" || ext == ".PKT") files[name] = dir.Read("mail/" + name);
  }
  return files;
}

}  // namespace

TEST(ReservationWindow, EmptyFileOfAKilledRunIsNeverReused) {
  VNT_REQUIRE_TOOL(!FakeTimeLibrary().empty(), "faketime");
  for (const char* area : {"NETMAIL mail", "MSG mail", "PKT mail MY.ECHO"}) {
    SCOPED_TRACE(area);
    tTempDir dir;
    dir.MakeDir("mail");
    dir.MakeDir("outbound");
    dir.Write("VNT.CTL", std::string("DEFZONE 2\r\nBSO outbound\r\nFROMADDRESS 2:5020/1.0\r\n"
                                     "TOADDRESS 2:5030/7.0\r\nAREAPATH ") + area + "\r\n");
    dir.Write("VNT.TPL", "Queue report\r\n");
    const std::string installed = InstallProgram(VNT32_PROGRAM, dir.Path());
    tRunOptions options;
    options.FakeTime = "2026-12-20 12:00:00";
    options.Preload.push_back(VNT_NO_HARD_LINKS_LIBRARY);
    options.Environment["VNT_SHIM_NO_RENAME_FLAGS"] = "1";

    tRunOptions killed = options;
    killed.Environment["VNT_SHIM_KILL_AT_RENAME"] = "1";
    EXPECT_NE(RunInstalled(installed, killed).ExitCode, 0);
    const std::map<std::string, std::string> left = FinalFiles(dir);
    ASSERT_EQ(left.size(), 1u);
    const std::string reserved = left.begin()->first;
    EXPECT_EQ(left.begin()->second, "") << "the window is the reservation's";

    for (int run = 0; run < 2; ++run) EXPECT_EQ(RunInstalled(installed, options).ExitCode, 0);
    const std::map<std::string, std::string> files = FinalFiles(dir);
    ASSERT_EQ(files.size(), 3u);
    EXPECT_EQ(files.at(reserved), "");
    for (const auto& [name, bytes] : files) {
      if (name != reserved) {
        EXPECT_FALSE(bytes.empty()) << name;
      }
    }
    if (std::string(area).rfind("PKT", 0) != 0) {
      // Numbered after it, not in its place.
      const int number = std::stoi(reserved);
      for (const auto& [name, bytes] : files) EXPECT_GE(std::stoi(name), number) << name;
    }
  }
}
