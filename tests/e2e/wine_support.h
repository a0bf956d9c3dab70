// Runs the Windows program vnt32.exe under wine for end-to-end tests. One
// wine prefix serves every test of a machine: creating one takes many
// seconds, so it is made once (under a lock, since tests run in parallel)
// and reused.
#pragma once

#include <string>

#include "support/run_program.h"

// The wine launcher, or "" when wine is not installed.
std::string WineLauncher();
// The prefix, created on first use; "" when it cannot be created.
std::string WinePrefix();
bool Win32ProgramBuilt();
// A prefix of its own whose regional settings (the International key of
// HKCU's Control Panel) write the time with separator, as Finnish or Danish
// settings do with "."; made once, it shares drive C with the common prefix.
// "" when it cannot be made. Pass it as WINEPREFIX to RunWin32Program.
std::string WinePrefixWithTimeSeparator(char separator);

// A prefix of the user that Unprivileged runs have (the common one when
// the tests do not run as root); "" when it cannot be made. Pass it as
// WINEPREFIX to RunWin32Program with options.Unprivileged.
std::string WinePrefixOfUnprivileged();

// The path by which a Windows program reaches a host path: wine maps drive
// Z: to "/".
std::string WinePath(const std::string& hostPath);

// The computer name that a Windows program sees in the common prefix.
std::string WineComputerName();

// Copies vnt32.exe into dir and runs it there, with the arguments of options.
tRunResult RunWin32Program(const std::string& dir, const tRunOptions& options = {});

// Skips the test (fails it under CI) without wine or the built vnt32.exe.
#define VNT_REQUIRE_WIN32_PROGRAM()                                            \
  do {                                                                         \
    VNT_REQUIRE_TOOL(!WineLauncher().empty(), "wine (with wine64)");           \
    if (!Win32ProgramBuilt()) {                                                \
      if (UnderCi()) FAIL() << VNT_WIN32_PROGRAM << " missing under CI";       \
      GTEST_SKIP() << VNT_WIN32_PROGRAM << " is not built (make win32)";       \
    }                                                                          \
    ASSERT_FALSE(WinePrefix().empty()) << "the wine prefix cannot be created"; \
  } while (0)
