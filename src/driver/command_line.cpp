/*
 * Turns the arguments into a tCommandLine, then prints help, version or a usage error, or sets up
 * the run and starts it. RunCommandLine is the entry: ParseCommandLine decides without side
 * effects, and what it chose is passed on through settings kept elsewhere (configuration file,
 * JSON output, dry run, console stream), which have to be in place before RunProgram.
 */
#include "driver/command_line.h"

#include "config/paths.h"
#include "config/text.h"
#include "driver/run.h"
#include "driver/run_mode.h"
#include "driver/version.h"
#include "platform/build_info.h"
#include "platform/platform.h"

namespace {

bool TakesConfigFile(const std::string& arg) { return arg == "-c" || arg == "--config"; }

tCommandLine Only(tCommandAction action) {
  tCommandLine line;
  line.Action = action;
  return line;
}

tCommandLine Mistake(const std::string& problem) {
  tCommandLine line = Only(caUsageError);
  line.Problem = problem;
  return line;
}

// The texts are written with a plain '\n'; each one is replaced here by the style's line end.
std::string WithLineEnds(const std::string& text, const char* lineEnd) {
  std::string result;
  for (const char c : text) {
    if (c == '\n')
      result += lineEnd;
    else
      result += c;
  }
  return result;
}

void Print(tStream stream, const std::string& text) {
  Platform().WriteStream(stream, text.data(), text.size());
}

}  // namespace

// Reads left to right and returns at the first mistake. A request for help or version is only
// remembered until the end, so "--help --bogus" is a usage error.
tCommandLine ParseCommandLine(const std::vector<std::string>& args, bool slashHelp) {
  tCommandLine line;
  // Help and version are answered only when the rest of the line is sound.
  tCommandAction asked = caRun;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "-h" || arg == "--help" || (slashHelp && arg == "/?")) {
      // The first request wins: "-h -V" shows the help.
      if (asked == caRun) asked = caHelp;
    } else if (arg == "-V" || arg == "--version") {
      if (asked == caRun) asked = caVersion;
    } else if (arg == "-n" || arg == "--dry-run") {
      line.DryRun = true;
    } else if (arg == "--json") {
      line.Json = true;
    } else if (TakesConfigFile(arg) || arg.compare(0, 9, "--config=") == 0) {
      std::string file;
      if (TakesConfigFile(arg)) {
        if (i + 1 == args.size()) return Mistake("option " + arg + " needs a file name");
        // Takes the next argument whatever it looks like, so "-c -n" names a file "-n". arg still
        // refers to the option, which the message below needs.
        file = args[++i];
      } else {
        // Nine is the length of "--config=".
        file = arg.substr(9);
      }
      if (file.empty()) return Mistake("option " + arg + " needs a file name");
      // A later option replaces an earlier one.
      line.ConfigFile = file;
    } else if (!arg.empty() && arg[0] == '-') {
      // A lone "-" ends here too.
      return Mistake("unknown option " + arg);
    } else {
      return Mistake("unexpected argument " + arg);
    }
  }
  // Only starts from a fresh record, so options such as -n given beside a help request are
  // dropped.
  return asked == caRun ? line : Only(asked);
}

std::string UsageText(const tCommandStyle& style) {
  const std::string name = style.ProgramName;
  const std::string text =
      "Usage: " + name + " [-n] [-c FILE]\n"
      "       " + name + " -h | -V\n"
      "Reports the mail and files waiting in a FidoNet outbound, as its\n"
      "configuration and report template say.\n"
      "\n"
      "  -c, --config FILE  read FILE instead of VNT.CTL beside the program;\n"
      "                     relative paths in it are taken from FILE's directory\n"
      "  -n, --dry-run      write no file: the report goes to standard output,\n"
      "                     the banner, warnings and the log to standard error\n"
      "      --json         as -n, but standard output is the queue as one JSON\n"
      "                     document (see JSON.md) instead of the report\n" +
      std::string(style.SlashHelp ? "  -h, --help, /?     show this text\n"
                                  : "  -h, --help         show this text\n") +
      "  -V, --version      show the version\n"
      "\n"
      "With no arguments " + name + " reads VNT.CTL beside itself and delivers\n"
      "the report as the configuration says. The settings, the template and\n"
      "the exit codes are described in the manual page vnt32(1).\n";
  return WithLineEnds(text, style.LineEnd);
}

std::string VersionLine() {
  return TrimLeftText(std::string(ProductName) + Build().PlatformTag + VersionText +
                      VersionSuffix);
}

int RunCommandLine(const std::vector<std::string>& args, const tCommandStyle& style) {
  if (args.empty()) return RunProgram();
  const tCommandLine line = ParseCommandLine(args, style.SlashHelp);
  switch (line.Action) {
    case caHelp:
      Print(stOutput, UsageText(style));
      return 0;
    case caVersion:
      Print(stOutput, VersionLine() + style.LineEnd);
      return 0;
    case caUsageError:
      // Problem and usage text both go to standard error, so standard output gets nothing from a
      // mistake.
      Print(stError, std::string(style.ProgramName) + ": " + line.Problem + style.LineEnd +
                         UsageText(style));
      return ExitUsage;
    case caRun:
      break;
  }
  // An empty name means the option was not given, since ParseCommandLine refuses an empty one.
  if (!line.ConfigFile.empty()) SetConfigurationFile(line.ConfigFile);
  if (line.Json) SetJsonOutput(true, style.ProgramName);
  // JSON output implies a dry run even though ParseCommandLine leaves DryRun unset for it. The
  // console text moves to standard error to keep it apart from the report or document on standard
  // output.
  if (line.DryRun || line.Json) {
    SetDryRun(true);
    Platform().SetConsoleStream(stError);
  }
  return RunProgram();
}
