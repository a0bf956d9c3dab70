#include "e2e/wine_support.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

const char* const WineQuiet = "WINEDEBUG=-all";
// No Mono or Gecko installer is looked for while the prefix is made.
const char* const WineNoAddons = "WINEDLLOVERRIDES=mscoree=;mshtml=";

std::string Quoted(const std::string& text) { return "'" + text + "'"; }

bool MakePrefix(const std::string& prefix) {
  const std::string command = "WINEPREFIX=" + Quoted(prefix) + " " + WineQuiet + " " +
                              WineNoAddons + " " + Quoted(WineLauncher()) +
                              " wineboot --init >/dev/null 2>&1";
  if (std::system(command.c_str()) != 0) return false;
  // wineboot returns before the prefix's server has written everything.
  const std::string wait = "WINEPREFIX=" + Quoted(prefix) + " wineserver -w >/dev/null 2>&1";
  std::system(wait.c_str());
  return true;
}

}  // namespace

std::string WineLauncher() {
  for (const char* candidate : {"/usr/bin/wine", "/usr/bin/wine64", "/usr/lib/wine/wine64"})
    if (access(candidate, X_OK) == 0) return candidate;
  return "";
}

bool Win32ProgramBuilt() { return fs::exists(VNT_WIN32_PROGRAM); }

std::string WinePrefix() {
  static std::string made;
  if (!made.empty()) return made;
  const std::string prefix =
      (fs::temp_directory_path() / ("vnt-wine-prefix-" + std::to_string(getuid()))).string();
  const std::string ready = prefix + "/.vnt-ready";
  const int lock = open((prefix + ".lock").c_str(), O_CREAT | O_RDWR, 0600);
  if (lock < 0) return "";
  flock(lock, LOCK_EX);
  bool ok = fs::exists(ready);
  if (!ok && MakePrefix(prefix)) {
    std::ofstream(ready) << "made for the Vantor tests\n";
    ok = true;
  }
  flock(lock, LOCK_UN);
  close(lock);
  if (ok) made = prefix;
  return made;
}

std::string WinePath(const std::string& hostPath) {
  std::string path = "Z:" + hostPath;
  for (char& c : path)
    if (c == '/') c = '\\';
  return path;
}

tRunResult RunWin32Program(const std::string& dir, const tRunOptions& options) {
  InstallProgram(VNT_WIN32_PROGRAM, dir);
  // A small script hands the executable and the test's arguments to wine.
  const std::string script = dir + "/run-under-wine.sh";
  std::ofstream(script) << "#!/bin/sh\nexec " << Quoted(WineLauncher())
                        << " \"$(dirname \"$0\")/vnt32.exe\" \"$@\"\n";
  fs::permissions(script, fs::perms::owner_all);
  tRunOptions wine = options;
  wine.Environment["WINEPREFIX"] = WinePrefix();
  wine.Environment["WINEDEBUG"] = "-all";
  wine.Environment["WINEDLLOVERRIDES"] = "mscoree=;mshtml=";
  wine.Environment["HOME"] = WinePrefix();
  tRunResult result = RunInstalled(script, wine);
  fs::remove(script);
  return result;
}
