/*
 * Makes wine prefixes in the temporary directory through shell commands and runs the Windows
 * program in them. A prefix is built under a file lock and gets its .vnt-ready marker as the last
 * step, so a build that broke off is not taken for a finished one. The prefix with its own time
 * separator is derived from the common one, which must exist first. A run uses the common prefix
 * unless its options name another.
 */
#include "e2e/wine_support.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

const char* const WineQuiet = "WINEDEBUG=-all";
// No Mono or Gecko installer is looked for while the prefix is made (quoted:
// the commands go through the shell, where ";" would end the command).
const char* const WineNoAddons = "WINEDLLOVERRIDES='mscoree=;mshtml='";

// Within single quotes the shell leaves spaces, $ and backslashes alone; the text itself must hold
// no single quote.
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

// Holds an exclusive lock on path + ".lock" for its life: tests run in
// parallel and a prefix is made once.
class tPrefixLock {
 public:
  // The lock file lies beside the prefix, not in it, because a rebuild removes the whole prefix
  // directory. flock waits here until another process has finished its build.
  explicit tPrefixLock(const std::string& path)
      : Fd(open((path + ".lock").c_str(), O_CREAT | O_RDWR, 0600)) {
    if (Fd >= 0) flock(Fd, LOCK_EX);
  }
  // The lock file is left in place, so that later processes lock the same file.
  ~tPrefixLock() {
    if (Fd < 0) return;
    flock(Fd, LOCK_UN);
    close(Fd);
  }
  bool Held() const { return Fd >= 0; }
 private:
  int Fd;
};

// The arguments reach the shell as they are, so the caller quotes them. Output is dropped: success
// shows in the exit status alone.
std::string WineCommand(const std::string& prefix, const std::string& arguments) {
  return "WINEPREFIX=" + Quoted(prefix) + " HOME=" + Quoted(prefix) + " " + WineQuiet +
         " " + WineNoAddons + " " + Quoted(WineLauncher()) + " " + arguments +
         " >/dev/null 2>&1";
}

// A prefix beside base with copies of its registry and links to its drives.
bool MakeLinkedPrefix(const std::string& base, const std::string& prefix) {
  std::error_code error;
  // Leftovers must go first, as the steps below fail on names that exist already. Links are
  // removed without following them, so the common drive C survives.
  fs::remove_all(prefix, error);
  if (!fs::create_directories(fs::path(prefix) / "dosdevices", error)) return false;
  // The registry is copied rather than linked, so that settings changed here stay out of the
  // common prefix. The timestamp keeps wine from updating the prefix when it first starts.
  for (const char* file : {"system.reg", "user.reg", "userdef.reg", ".update-timestamp"})
    if (!fs::copy_file(base + "/" + file, prefix + "/" + file, error)) return false;
  fs::create_directory_symlink(base + "/drive_c", prefix + "/drive_c", error);
  if (error) return false;
  // The target is relative to dosdevices, so it leads to this prefix's drive_c and from there to
  // the common one.
  fs::create_directory_symlink("../drive_c", prefix + "/dosdevices/c:", error);
  if (error) return false;
  fs::create_directory_symlink("/", prefix + "/dosdevices/z:", error);
  return !error;
}

}  // namespace

std::string WinePrefixWithTimeSeparator(char separator) {
  const std::string base = WinePrefix();
  if (base.empty()) return "";
  char tag[8];
  // The hex code keeps the directory name valid for any separator: "." gives "-time-2e".
  snprintf(tag, sizeof tag, "%02x", static_cast<unsigned char>(separator));
  const std::string prefix = base + "-time-" + tag;
  const std::string ready = prefix + "/.vnt-ready";
  tPrefixLock lock(prefix);
  if (!lock.Held()) return "";
  // Its drive C is the common prefix's: a prefix made afresh is linked anew.
  if (fs::exists(ready) && fs::exists(prefix + "/drive_c/windows")) return prefix;
  // The time format comes first: wine, as Windows, derives the separator
  // from it, and the control panel keeps both in step.
  const std::string sep(1, separator);
  const std::string key = "'HKCU\\Control Panel\\International'";
  if (!MakeLinkedPrefix(base, prefix) ||
      std::system(WineCommand(prefix, "reg add " + key + " /v sTimeFormat /d " +
                                          Quoted("HH" + sep + "mm" + sep + "ss") + " /f")
                      .c_str()) != 0 ||
      std::system(WineCommand(prefix, "reg add " + key + " /v sTime /d " + Quoted(sep) +
                                          " /f")
                      .c_str()) != 0)
    return "";
  // The registry changes are written to disk by the time the server ends, so the marker has to
  // wait for it.
  const std::string wait = "WINEPREFIX=" + Quoted(prefix) + " wineserver -w >/dev/null 2>&1";
  std::system(wait.c_str());
  std::ofstream(ready) << "made for the Vantor tests\n";
  return prefix;
}

std::string WineLauncher() {
  for (const char* candidate : {"/usr/bin/wine", "/usr/bin/wine64", "/usr/lib/wine/wine64"})
    if (access(candidate, X_OK) == 0) return candidate;
  return "";
}

bool Win32ProgramBuilt() { return fs::exists(VNT_WIN32_PROGRAM); }

// Only success is remembered, so a later call tries again after a failure. The user id in the name
// gives each user a prefix of their own.
std::string WinePrefix() {
  static std::string made;
  if (!made.empty()) return made;
  const std::string prefix =
      (fs::temp_directory_path() / ("vnt-wine-prefix-" + std::to_string(getuid()))).string();
  const std::string ready = prefix + "/.vnt-ready";
  const int lock = open((prefix + ".lock").c_str(), O_CREAT | O_RDWR, 0600);
  if (lock < 0) return "";
  flock(lock, LOCK_EX);
  // Looked up only under the lock: another process may have made the prefix while this one waited.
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

std::string WinePrefixOfUnprivileged() {
  if (geteuid() != 0) return WinePrefix();
  static std::string made;
  if (!made.empty()) return made;
  const std::string id = std::to_string(UnprivilegedUid());
  const std::string prefix =
      (fs::temp_directory_path() / ("vnt-wine-prefix-" + std::to_string(getuid()) + "-user-" + id))
          .string();
  const std::string ready = prefix + "/.vnt-ready";
  tPrefixLock lock(prefix);
  if (!lock.Held()) return "";
  if (!fs::exists(ready)) {
    std::error_code error;
    fs::remove_all(prefix, error);
    fs::create_directory(prefix, error);
    // The directory must belong to the unprivileged user before wineboot runs as that user and
    // fills it.
    if (error || chown(prefix.c_str(), UnprivilegedUid(), UnprivilegedUid()) != 0) return "";
    // wine takes only a prefix of the user who runs it.
    const std::string as = Quoted(SetprivProgram()) + " --reuid=" + id + " --regid=" + id +
                           " --clear-groups -- env HOME=" + Quoted(prefix) + " ";
    // The prefix of the command ends in env, so the assignments that follow are read by env and
    // reach wine after the change of user.
    const std::string make = as + "WINEPREFIX=" + Quoted(prefix) + " " + WineQuiet + " " +
                             WineNoAddons + " " + Quoted(WineLauncher()) +
                             " wineboot --init >/dev/null 2>&1";
    if (std::system(make.c_str()) != 0) return "";
    const std::string wait = as + "WINEPREFIX=" + Quoted(prefix) + " wineserver -w >/dev/null 2>&1";
    std::system(wait.c_str());
    std::ofstream(ready) << "made for the Vantor tests\n";
  }
  made = prefix;
  return made;
}

// Expects an absolute path: "/tmp/a" becomes "Z:\tmp\a".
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
  // The script finds vnt32.exe by its own location, whatever the current directory is. exec makes
  // wine's exit code that of the script, and "$@" keeps arguments with spaces whole.
  std::ofstream(script) << "#!/bin/sh\nexec " << Quoted(WineLauncher())
                        << " \"$(dirname \"$0\")/vnt32.exe\" \"$@\"\n";
  // An unprivileged run must be able to start it.
  fs::permissions(script, options.Unprivileged ? fs::perms::owner_all | fs::perms::group_read |
                                                     fs::perms::group_exec | fs::perms::others_read |
                                                     fs::perms::others_exec
                                               : fs::perms::owner_all);
  tRunOptions wine = options;
  // A WINEPREFIX given by the caller is kept, while the variables below replace the caller's
  // values. HOME follows the prefix, so it is set after it.
  if (wine.Environment.count("WINEPREFIX") == 0) wine.Environment["WINEPREFIX"] = WinePrefix();
  wine.Environment["WINEDEBUG"] = "-all";
  // Unlike in the shell commands above, the value carries no quotes, as they would become part of
  // it.
  wine.Environment["WINEDLLOVERRIDES"] = "mscoree=;mshtml=";
  wine.Environment["HOME"] = wine.Environment["WINEPREFIX"];
  tRunResult result = RunInstalled(script, wine);
  fs::remove(script);
  return result;
}

// The shell passes %COMPUTERNAME% on unchanged and cmd expands it. The line end that echo adds is
// stripped, and the result is empty when the command cannot be started.
std::string WineComputerName() {
  const std::string command = "WINEPREFIX=" + Quoted(WinePrefix()) + " HOME=" + Quoted(WinePrefix()) + " " +
                              WineQuiet + " " + Quoted(WineLauncher()) +
                              " cmd /c echo %COMPUTERNAME% 2>/dev/null";
  FILE* out = popen(command.c_str(), "r");
  if (!out) return "";
  std::string name;
  for (int c; (c = fgetc(out)) != EOF;)
    if (c != '\r' && c != '\n') name += static_cast<char>(c);
  pclose(out);
  return name;
}
