// The command line: what each argument asks for, and what is refused.
#include <gtest/gtest.h>

#include "config/paths.h"
#include "driver/command_line.h"
#include "support/test_platform.h"

namespace {

// The arguments and SlashHelp go into the parser, and the last four fields are the complete result
// expected back. Args leaves out the program's own name, so the row with no arguments stands for a
// bare start and asks for caRun.
struct tParseCase {
  const char* Name;
  std::vector<std::string> Args;
  bool SlashHelp;
  tCommandAction Action;
  std::string ConfigFile;
  bool DryRun;
  std::string Problem;
};

class CommandLineParse : public testing::TestWithParam<tParseCase> {};

// Comparing the four results together also pins what a failed or overruled parse leaves behind.
// With {"-n", "--config"} the -n has been read before the mistake, yet DryRun is expected false,
// and --help after "-c x.ctl" expects an empty ConfigFile.
TEST_P(CommandLineParse, Gives) {
  const tParseCase& c = GetParam();
  const tCommandLine line = ParseCommandLine(c.Args, c.SlashHelp);
  EXPECT_EQ(line.Action, c.Action);
  EXPECT_EQ(line.ConfigFile, c.ConfigFile);
  EXPECT_EQ(line.DryRun, c.DryRun);
  EXPECT_EQ(line.Problem, c.Problem);
}

// Help and version do not end the reading: {"-V", "foo"} is refused because of foo. The first
// mistake decides, so {"-x", "-h"} names -x and gives no help. The word after -c is taken as a
// file name whatever it looks like, so {"-c", "-n"} reads a file called -n and starts no dry run.
// In the message for "--config=" the equals sign belongs to the option's name.
const tParseCase ParseCases[] = {
    {"Nothing", {}, false, caRun, "", false, ""},
    {"ShortHelp", {"-h"}, false, caHelp, "", false, ""},
    {"LongHelp", {"--help"}, false, caHelp, "", false, ""},
    {"SlashHelpOnWindows", {"/?"}, true, caHelp, "", false, ""},
    {"SlashIsAnArgumentElsewhere", {"/?"}, false, caUsageError, "", false,
     "unexpected argument /?"},
    {"ShortVersion", {"-V"}, false, caVersion, "", false, ""},
    {"LongVersion", {"--version"}, false, caVersion, "", false, ""},
    {"HelpAfterOtherOptions", {"-n", "-c", "x.ctl", "--help"}, false, caHelp, "", false, ""},
    {"ShortConfig", {"-c", "etc/VNT.CTL"}, false, caRun, "etc/VNT.CTL", false, ""},
    {"LongConfig", {"--config", "/etc/vantor/VNT.CTL"}, false, caRun,
     "/etc/vantor/VNT.CTL", false, ""},
    {"LongConfigWithEquals", {"--config=a b.ctl"}, false, caRun, "a b.ctl", false, ""},
    {"LastConfigWins", {"-c", "one", "-c", "two"}, false, caRun, "two", false, ""},
    {"ConfigNamedLikeAnOption", {"-c", "-n"}, false, caRun, "-n", false, ""},
    {"ShortDryRun", {"-n"}, false, caRun, "", true, ""},
    {"LongDryRunWithConfig", {"--dry-run", "-c", "x"}, false, caRun, "x", true, ""},
    {"ConfigWithoutValue", {"-c"}, false, caUsageError, "", false,
     "option -c needs a file name"},
    {"LongConfigWithoutValue", {"-n", "--config"}, false, caUsageError, "", false,
     "option --config needs a file name"},
    {"EmptyConfig", {"-c", ""}, false, caUsageError, "", false, "option -c needs a file name"},
    {"EmptyConfigWithEquals", {"--config="}, false, caUsageError, "", false,
     "option --config= needs a file name"},
    {"UnknownOption", {"--bogus"}, false, caUsageError, "", false, "unknown option --bogus"},
    {"UnknownBeforeHelp", {"-x", "-h"}, false, caUsageError, "", false, "unknown option -x"},
    {"ArgumentAfterVersion", {"-V", "foo"}, false, caUsageError, "", false,
     "unexpected argument foo"},
    {"ArgumentAfterHelp", {"-h", "foo"}, false, caUsageError, "", false, "unexpected argument foo"},
    {"UnknownAfterVersion", {"--version", "-x"}, false, caUsageError, "", false,
     "unknown option -x"},
    {"ArgumentAfterDryRun", {"-n", "foo"}, false, caUsageError, "", false,
     "unexpected argument foo"},
    {"NoBundledShortOptions", {"-nc", "x"}, false, caUsageError, "", false,
     "unknown option -nc"},
    {"LowerCaseVersionIsUnknown", {"-v"}, false, caUsageError, "", false, "unknown option -v"},
    {"Argument", {"VNT.CTL"}, false, caUsageError, "", false, "unexpected argument VNT.CTL"},
};

// Google Test builds the test names from this function's result, which must be unique and made of
// letters and digits, so a new row needs such a Name.
INSTANTIATE_TEST_SUITE_P(Cases, CommandLineParse, testing::ValuesIn(ParseCases),
                         [](const testing::TestParamInfo<tParseCase>& param) {
                           return std::string(param.param.Name);
                         });

TEST(CommandLine, TextsEndInTheProgramsLineEnd) {
  tTestEnvironment env;
  const std::string posix = UsageText({"vnt-2", false, "\n"});
  // The 35 characters are the 27 of the first usage line, its line end and seven blanks, which put
  // the second line under the program name.
  EXPECT_EQ(posix.substr(0, 35), "Usage: vnt-2 [-n] [-c FILE]\n       ");
  EXPECT_EQ(posix.find('\r'), std::string::npos);
  EXPECT_EQ(posix.find("/?"), std::string::npos);
  const std::string windows = UsageText({"vnt32", true, "\r\n"});
  EXPECT_NE(windows.find("  -h, --help, /?     show this text\r\n"), std::string::npos);
  // The first line feed must have a carriage return directly before it; a bare one earlier in the
  // text would make the two positions differ.
  EXPECT_EQ(windows.find("\r\n"), windows.find('\n') - 1);
  EXPECT_EQ(VersionLine(), "Vantor (WinNT)  V 2.11 (full 32 bits / 64 bits comp)");
}

// Both commands run in one environment: the first fills Output and the second Error, so neither
// stream needs clearing between them. The unchanged configuration file at the end shows that
// neither command set a new one.
TEST(CommandLine, HelpAndMistakesGoToTheirStreamsWithoutARun) {
  tTestEnvironment env;
  EXPECT_EQ(RunCommandLine({"--version"}, {"vnt32", false, "\n"}), 0);
  EXPECT_EQ(env.Host.Output, VersionLine() + "\n");
  EXPECT_EQ(RunCommandLine({"-c"}, {"vnt32", false, "\n"}), 64);
  EXPECT_EQ(env.Host.Error,
            "vnt32: option -c needs a file name\n" + UsageText({"vnt32", false, "\n"}));
  EXPECT_EQ(env.Host.Console, "");  // no banner: nothing was run
  EXPECT_EQ(ConfigurationFile(), "/nonexistent/VNT.CTL");
}

TEST(CommandLine, ConfigurationDirectoryTakesRelativePaths) {
  tTestEnvironment env;
  EXPECT_EQ(ConfigurationDirectory(), "/nonexistent/");
  EXPECT_EQ(ExpandPath("VNT.LOG"), "/nonexistent/VNT.LOG");
  // The directory is what stands up to and including the last slash or backslash, so
  // "etc/node.ctl" gives "etc/". A bare "node.ctl" gives an empty directory, and VNT.LOG then
  // stays a relative name.
  const struct { const char* File; const char* Directory; const char* Log; } cases[] = {
      {"/etc/vantor/VNT.CTL", "/etc/vantor/", "/etc/vantor/VNT.LOG"},
      {"etc/node.ctl", "etc/", "etc/VNT.LOG"},
      {"node.ctl", "", "VNT.LOG"},
      {"C:\\FIDO\\VNT.CTL", "C:\\FIDO\\", "C:\\FIDO\\VNT.LOG"},
  };
  for (const auto& c : cases) {
    SetConfigurationFile(c.File);
    EXPECT_EQ(ConfigurationFile(), c.File);
    EXPECT_EQ(ConfigurationDirectory(), c.Directory) << c.File;
    EXPECT_EQ(ExpandPath("VNT.LOG"), c.Log) << c.File;
    EXPECT_EQ(ExpandPath("/var/log/vnt.log"), "/var/log/vnt.log") << c.File;
  }
}

}  // namespace
