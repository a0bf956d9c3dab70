// What make install puts where, and the manual page as man shows it.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <regex>
#include <set>
#include <vector>

#include "e2e/tool_support.h"
#include "support/run_program.h"
#include "support/test_platform.h"

namespace fs = std::filesystem;

namespace {

using tool_test::HaveCommand;
using tool_test::Shell;
using tool_test::tCommand;

const std::string ManSource = std::string(VNT_SOURCE_DIR) + "/docs/vnt32.1";

// The manual page as man renders it for a plain terminal.
std::string Rendered(const std::string& page) {
  // The fixed width keeps line breaks the same on every host, and the empty MAN_KEEP_FORMATTING
  // makes man drop bold and underline codes, which would split the words searched for. With cat as
  // the pager nothing waits for a key.
  return Shell("MANWIDTH=80 MAN_KEEP_FORMATTING= LC_ALL=C.UTF-8 man -l -P cat '" + page +
               "' 2>&1")
      .Output;
}

// Only text closed by a newline counts as a line: "a\n\nb" gives "a" and an empty line, without
// "b".
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
    lines.push_back(text.substr(start, end - start));
  return lines;
}

}  // namespace

// The install rules that make install runs (cmake --install of the build
// tree), into a staging directory as a packager uses them.
TEST(Install, EveryFileInItsPlace) {
  tTempDir stage;
  // DESTDIR goes before the prefix, so the files land in usr/local under the stage and the host's
  // own /usr/local is not touched.
  const tCommand install = Shell("DESTDIR='" + stage.Path() + "' cmake --install '" +
                                 VNT_BINARY_DIR + "' --prefix /usr/local 2>&1");
  ASSERT_EQ(install.Status, 0) << install.Output;
  std::set<std::string> files;
  // is_directory follows links, so links are asked for first and each is listed as an entry of its
  // own. The names are made relative by text alone, which keeps vnt-2.1.gz from turning into the
  // page it points to.
  for (const auto& entry : fs::recursive_directory_iterator(stage.Path()))
    if (entry.is_symlink() || !entry.is_directory())
      files.insert(entry.path().lexically_relative(stage.Path()).string());
  const std::string top = "usr/local/";
  // The list is a minimum: further files may be installed, as long as they pass the loop after it.
  for (const std::string expected :
       {"bin/vnt32", "bin/vnt-2", "share/man/man1/vnt32.1.gz", "share/man/man1/vnt-2.1.gz",
        "share/doc/vantor/README.md", "share/doc/vantor/TEMPLATE.md",
        "share/doc/vantor/templates/queue-by-node.tpl",
        "share/doc/vantor/examples/ctl/netmail/VNT.CTL",
        "share/doc/vantor/examples/debian/VNT.CTL",
        "share/doc/vantor/examples/demo/VNT.CTL",
        "share/doc/vantor/examples/layouts/crashmail/VNT.CTL",
        "share/doc/vantor/examples/scheduling/vantor.service",
        "share/doc/vantor/examples/scheduling/vantor.timer",
        "share/doc/vantor/examples/scheduling/crontab",
        "share/doc/vantor/examples/scheduling/logrotate",
        "share/doc/vantor/examples/scheduling/schtasks.cmd"})
    EXPECT_EQ(files.count(top + expected), 1u) << expected;
  for (const std::string& file : files) {
    EXPECT_EQ(file.compare(0, top.size(), top), 0) << file << " outside the prefix";
    EXPECT_EQ(file.find("run-demo.sh"), std::string::npos) << file;
  }
  // The programs run from where they were installed; vnt-2's page is vnt32's.
  const tCommand version = Shell("'" + stage / "usr/local/bin/vnt-2" + "' --version");
  EXPECT_EQ(version.Output, "Vantor (OS/2)  V 2.11 (full 32 bits / 64 bits comp)\n");
  // The link holds a bare file name, so it still works once the tree is moved from the stage to
  // its real place.
  EXPECT_EQ(fs::read_symlink(stage / "usr/local/share/man/man1/vnt-2.1.gz"), "vnt32.1.gz");
  struct stat info {};
  ASSERT_EQ(stat((stage / "usr/local/bin/vnt32").c_str(), &info), 0);
  // The mask drops the file type bits and leaves the permissions alone.
  EXPECT_EQ(info.st_mode & 0777, 0755u);
}

TEST(ManualPage, SectionsInOrderAndEverySetting) {
  VNT_REQUIRE_TOOL(HaveCommand("man"), "man-db");
  // Both the page in the source tree and the compressed one from the build are checked.
  for (const std::string& page :
       {ManSource, std::string(VNT_BINARY_DIR) + "/vnt32.1.gz"}) {
    const std::string text = Rendered(page);
    size_t at = 0;
    for (const char* section : {"NAME", "SYNOPSIS", "DESCRIPTION", "OPTIONS", "CONFIGURATION",
                                "TEMPLATE", "EXIT STATUS", "FILES", "EXAMPLES", "SEE ALSO"}) {
      const size_t found = text.find("\n" + std::string(section) + "\n", at);
      ASSERT_NE(found, std::string::npos) << section << " missing or out of order in " << page;
      // The next search starts just past the newline before this heading, so a later section is
      // found only if it follows. The newline after the heading stays available as the start of
      // the next match.
      at = found + 1;
    }
    // Headings stand at the left margin, alone on their line. The setting TEMPLATE is indented, so
    // it is not taken for the heading that ends this part.
    const size_t config = text.find("\nCONFIGURATION\n"), tpl = text.find("\nTEMPLATE\n");
    const std::string settings = text.substr(config, tpl - config);
    for (const char* keyword :
         {"MAINADDRESS", "FROMADDRESS", "FROMNAME", "TOADDRESS", "TONAME", "SUBJECT", "ORIGIN",
          "AREAPATH", "DEFZONE", "BSO", "FILEBOXES", "LONGBSO", "LONGFILEBOXES",
          "T-MAIL_PACKETS", "SKIPBUSYFLAG", "EMPTYPACKASPOLL", "AADATETIME", "LOGFILE",
          "LOGSTATE", "LOGFORMAT", "TEMPLATE", "SORTING", "USERNAME"})
      EXPECT_TRUE(std::regex_search(settings, std::regex("\n {7}" + std::string(keyword) + "( |\n)")))
          << keyword;
    const size_t exits = text.find("\nEXIT STATUS\n"), files = text.find("\nFILES\n");
    const std::string codes = text.substr(exits, files - exits);
    for (const char* code : {"0", "10", "11", "14", "21", "22", "23", "30", "31", "64", "1", "2", "3"})
      EXPECT_TRUE(std::regex_search(codes, std::regex("\n {7}" + std::string(code) + " ")))
          << "exit code " << code;
    for (const char* text_ : {"-c, --config file", "-n, --dry-run", "-h, --help", "-V, --version",
                              "docs/TEMPLATE.md", "AREAPATH FILE /dev/stdout", "binkd(8)",
                              "crashmail(1)", "/etc/vantor/VNT.CTL"})
      EXPECT_NE(text.find(text_), std::string::npos) << text_;
  }
}

TEST(ManualPage, NoFormatterWarnings) {
  VNT_REQUIRE_TOOL(HaveCommand("groff") && HaveCommand("lexgrog"), "man-db");
  // -z drops the formatted page and -ww turns on all warnings, so whatever is left in the output
  // is a complaint. The status alone would not show it, as groff can warn and still return 0.
  const tCommand groff = Shell("groff -man -ww -z -Tutf8 '" + ManSource + "' 2>&1");
  EXPECT_EQ(groff.Status, 0);
  EXPECT_EQ(groff.Output, "");
  const tCommand whatis = Shell("lexgrog '" + ManSource + "' 2>&1");
  EXPECT_EQ(whatis.Status, 0) << whatis.Output;
  EXPECT_NE(whatis.Output.find("\"vnt32 - report the mail and files waiting"), std::string::npos)
      << whatis.Output;
  EXPECT_NE(whatis.Output.find("\"vnt-2 - report"), std::string::npos) << whatis.Output;
  // The order of the redirections matters: standard error first takes the place of standard
  // output, then the page itself is thrown away. The other way round would lose the warnings too.
  const tCommand warnings = Shell("LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l '" + ManSource +
                                  "' 2>&1 >/dev/null");
  EXPECT_EQ(warnings.Output, "");
}

// Every sample configuration is read without a warning of its own and
// gives a report: a dry run of each, with a template beside it. The
// directories it names may be missing here (exit code 31): the only
// warnings then say so.
TEST(SampleConfigurations, ReadWithoutWarnings) {
  const std::string examples = std::string(VNT_SOURCE_DIR) + "/examples/";
  for (const char* sample : {"debian", "layouts/binkd", "layouts/crashmail", "layouts/tmail"}) {
    tTempDir dir;
    fs::copy_file(examples + sample + "/VNT.CTL", dir / "VNT.CTL");
    fs::copy_file(examples + "templates/queue-by-node.tpl", dir / "VNT.TPL");
    tRunOptions options;
    // The program runs from where it was built, not from a copy beside the sample, so -c has to
    // name the configuration.
    options.Arguments = {"-n", "-c", dir / "VNT.CTL"};
    const tRunResult run = RunInstalled(VNT32_PROGRAM, options);
    EXPECT_TRUE(run.ExitCode == 0 || run.ExitCode == 31) << sample << "\n" << run.Stderr;
    const std::regex missing("\\d\\d:\\d\\d:\\d\\d Path of directory .* not found");
    for (const std::string& line : Lines(run.Stderr)) {
      if (line.find("Path of directory") != std::string::npos) {
        // The whole line must match, so nothing may stand before the time or after "not found".
        EXPECT_TRUE(std::regex_match(line, missing)) << sample << ": " << line;
      }
    }
    EXPECT_EQ(run.Stderr.find("\u25BA"), std::string::npos) << sample << "\n" << run.Stderr;
    EXPECT_EQ(run.Stderr.find("Invalid"), std::string::npos) << sample << "\n" << run.Stderr;
    EXPECT_EQ(run.Stderr.find('\a'), std::string::npos) << sample;
    // The text is 18 characters long. In a dry run the report itself comes on standard output.
    EXPECT_EQ(run.Stdout.substr(0, 18), "Queue of 2:5020/1.") << sample;
    // The two entries are the configuration and the template copied in above; a log or a report
    // would make a third.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.Path()), fs::directory_iterator()), 2)
        << sample << ": a dry run wrote a file";
  }
}
