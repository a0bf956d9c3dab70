// The status page template with its example configuration on a real tree:
// a page that tidy finds no fault in, and that headless Chromium reads as
// the queue, its totals, its drives and the old mail marked.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <regex>

#include "e2e/tool_support.h"
#include "support/files.h"
#include "support/run_program.h"
#include "support/test_platform.h"

namespace fs = std::filesystem;
using namespace tool_test;

namespace {

const std::string Templates = std::string(VNT_SOURCE_DIR) + "/examples/templates/";

std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  const size_t at = text.find(from);
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

// The example configuration with its paths moved into dir.
std::string ExampleConfigIn(const tTempDir& dir) {
  std::string config = ReadAll(Templates + "status-html.ctl");
  config = Replaced(config, "/var/spool/ftn/outbound/", dir / "out/");
  config = Replaced(config, "/var/www/html/ftn/index.html", dir / "www/index.html");
  config = Replaced(config, "/usr/share/doc/vantor/templates/status.html.tpl",
                    Templates + "status.html.tpl");
  return Replaced(config, "/var/log/vantor/status.log", dir / "status.log");
}

std::string Chromium() {
  for (const char* name : {"/usr/bin/chromium", "/usr/bin/chromium-browser"})
    if (access(name, X_OK) == 0) return name;
  return "";
}

}  // namespace

TEST(StatusPage, ValidPageOfTheQueueAndTheDrives) {
  VNT_REQUIRE_TOOL(HaveCommand("tidy"), "tidy");
  VNT_REQUIRE_TOOL(!Chromium().empty(), "chromium");
  VNT_REQUIRE_TOOL(!FakeTimeLibrary().empty(), "libfaketime");
  tTempDir dir;
  dir.Write("out/01F40064.CUT", std::string(60, 'n'));
  dir.Write("out/139C0064.OUT", std::string(1500, 'n'));
  SetFileTime(dir / "out/01F40064.CUT", UtcTime(2026, 11, 10, 11, 0, 0));
  SetFileTime(dir / "out/139C0064.OUT", UtcTime(2026, 12, 18, 9, 30, 0));
  dir.MakeDir("www");
  ASSERT_NE(ReadAll(Templates + "status-html.ctl").find("AREAPATH FILE /var/www/"), std::string::npos);
  dir.Write("VNT.CTL", ExampleConfigIn(dir));
  tRunOptions options;
  options.FakeTime = "2026-12-20 12:00:00";
  const tRunResult run = RunInstalled(InstallProgram(VNT32_PROGRAM, dir.Path()), options);
  ASSERT_EQ(run.ExitCode, 0) << run.Stdout;
  const std::string page = dir / "www/index.html";
  ASSERT_TRUE(fs::exists(page));

  // 0: neither errors nor warnings.
  const tCommand tidy = Shell("tidy -e -q " + Quoted(page) + " 2>&1");
  EXPECT_EQ(tidy.Status, 0) << tidy.Output;

  tTempDir profile;
  const std::string chromium =
      Quoted(Chromium()) + " --headless --disable-gpu --disable-quic --no-first-run"
      " --disable-background-networking --disable-component-update --disable-sync"
      " --user-data-dir=" + Quoted(profile.Path()) + (geteuid() == 0 ? " --no-sandbox" : "") +
      " --dump-dom " + Quoted("file://" + page) + " 2>/dev/null";
  const tCommand dom = Shell("timeout 120 " + chromium);
  ASSERT_EQ(dom.Status, 0);
  // Text as the browser holds it, tags taken out and blanks run together.
  std::string text = std::regex_replace(dom.Output, std::regex("<[^>]*>"), " ");
  text = std::regex_replace(text, std::regex("\\s+"), " ");
  for (const char* shown : {
           "Outbound of 2:5020/1.0", "Sunday, 20 Dec 2026, 12:00:",
           " 2:5020/100.0 1.500 0 0 1 96,15% 18-12-2026 2-02:30 N ",
           " 2:500/100.0 60 0 0 1 3,85% 10-11-2026 ! 40-01:00 C ",
           " 2 nodes 1.560 0 0 2 100% ", " C: / "})
    EXPECT_NE(text.find(shown), std::string::npos) << shown << "\n" << text;
  // Only the row of the mail beyond 7 days is marked.
  EXPECT_TRUE(std::regex_search(dom.Output, std::regex("<tr class=\"a X\">\\s*<td class=\"l\">2:500/100\\.0 ")));
  EXPECT_TRUE(std::regex_search(dom.Output, std::regex("<tr class=\"a 2\">\\s*<td class=\"l\">2:5020/100\\.0 ")));
}
