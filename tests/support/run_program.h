// Runs a built program for an end-to-end test: copied into a directory of
// its own (it reads VNT.CTL beside itself), started with no arguments
// unless the test gives some.
#pragma once

#include <map>
#include <string>
#include <vector>

struct tRunResult {
  int ExitCode = -1;
  std::string Stdout;
  std::string Stderr;
};

struct tRunOptions {
  // A frozen clock ("2026-12-20 12:00:00"), through Debian's libfaketime;
  // empty for the real clock.
  std::string FakeTime;
  std::map<std::string, std::string> Environment;  // added to a minimal one
  std::string Timezone = "UTC";
  std::vector<std::string> Arguments;  // after the program's name
  std::string WorkingDirectory;        // empty: the test's own
  // Libraries preloaded besides libfaketime.
  std::vector<std::string> Preload;
  // Run as an unprivileged user (see UnprivilegedUid), through setpriv
  // when the tests run as root, so that permission bits hold for the run.
  bool Unprivileged = false;
};

// The user that an Unprivileged run has: nobody (65534) when the tests run
// as root, else the tests' own user.
unsigned UnprivilegedUid();
// Gives dir and everything below it to that user, so that the run can work
// there (a no-op unless the tests run as root).
void GiveToUnprivileged(const std::string& dir);
// Where setpriv is, or "" when it is not installed.
std::string SetprivProgram();

// Path of Debian's libfaketime, or "" when it is not installed.
std::string FakeTimeLibrary();
// True when running under CI (CI=true): missing tools fail instead of skip.
bool UnderCi();

// Copies program into dir under the name it has and runs it there.
std::string InstallProgram(const std::string& program, const std::string& dir);
tRunResult RunInstalled(const std::string& installed, const tRunOptions& options = {});
// Runs it with a terminal as its standard output and standard error, in
// the current directory; Stdout is what the terminal received.
tRunResult RunOnTerminal(const std::string& installed, const std::vector<std::string>& arguments = {});
// Starts it with its output thrown away and returns its process id (-1 on
// failure); the caller waits for it.
int StartInstalled(const std::string& installed, const tRunOptions& options = {});

// Skips the test, or fails it under CI, when a tool is missing.
#define VNT_REQUIRE_TOOL(available, package)                                  \
  do {                                                                        \
    if (!(available)) {                                                       \
      if (UnderCi()) FAIL() << "missing " << package << " under CI";          \
      GTEST_SKIP() << "needs the Debian package " << package;                 \
    }                                                                         \
  } while (0)
