// The command line of this host's programs. It is read only when arguments
// are given; with none the run is the one the program always made.
#pragma once

#include <string>
#include <vector>

// Exit code of a command line that cannot be used.
enum : int { ExitUsage = 64 };

enum tCommandAction { caRun, caHelp, caVersion, caUsageError };

struct tCommandLine {
  tCommandAction Action = caRun;
  std::string ConfigFile;  // empty: VNT.CTL beside the executable
  bool DryRun = false;
  bool Json = false;        // --json: a dry run that prints the queue as JSON
  std::string Problem;     // caUsageError: what is wrong, one line
};

// What differs between the programs in how they take their arguments.
struct tCommandStyle {
  const char* ProgramName;  // as the usage text names it
  bool SlashHelp;           // "/?" asks for help too (Windows)
  const char* LineEnd;      // of the texts printed
};

tCommandLine ParseCommandLine(const std::vector<std::string>& args, bool slashHelp);
std::string UsageText(const tCommandStyle& style);
// The product and version line of the banner, without its colours.
std::string VersionLine();

// The whole program for the arguments given (without the program name);
// returns the exit code.
int RunCommandLine(const std::vector<std::string>& args, const tCommandStyle& style);
