// One version: the first line of debian/changelog is the package's version,
// and the programs and the built manual page show the same.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <regex>
#include <string>

#include "support/run_program.h"
#include "support/test_platform.h"

namespace {

// Holds the changelog's first line against what the two programs print for --version and against
// the title line of the built manual page. The version must be digits and dots in parentheses
// after the lower-case package name; anything else, or a missing file, gives an empty string,
// which stops the test before a program is run.
std::string ChangelogVersion() {
  std::ifstream changelog(std::string(VNT_SOURCE_DIR) + "/debian/changelog");
  std::string line;
  std::getline(changelog, line);
  std::smatch match;
  if (!std::regex_search(line, match, std::regex("^vantor \\(([0-9.]+)\\) "))) return "";
  return match[1];
}

// The command's exit status is dropped: a failure shows only as missing output, which the caller's
// comparison then catches.
std::string CommandOutput(const std::string& command) {
  std::string output;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return output;
  char buffer[4096];
  size_t n;
  while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) output.append(buffer, n);
  pclose(pipe);
  return output;
}

}  // namespace

TEST(Version, ProgramsAndManualPageShowTheChangelogsVersion) {
  const std::string version = ChangelogVersion();
  ASSERT_FALSE(version.empty()) << "debian/changelog begins with vantor (VERSION)";
  for (const auto& [program, tag] :
       {std::pair<std::string, std::string>{VNT32_PROGRAM, "(WinNT)"}, {VNT2_PROGRAM, "(OS/2)"}}) {
    tRunOptions options;
    options.Arguments = {"--version"};
    const tRunResult run = RunInstalled(program, options);
    EXPECT_EQ(run.ExitCode, 0);
    EXPECT_EQ(run.Stdout, "Vantor " + tag + "  V " + version + " (full 32 bits / 64 bits comp)\n");
  }
  // head keeps just the first line with its newline, so the expected title ends in one too.
  const std::string page =
      CommandOutput("gzip -dc '" + std::string(VNT_BINARY_DIR) + "/vnt32.1.gz' | head -n 1");
  EXPECT_EQ(page, ".TH VNT32 1 \"December 2026\" \"Vantor " + version + "\" \"FidoNet tools\"\n");
}
