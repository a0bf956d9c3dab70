/*
 * Starts a built program as a child process with a small, known environment and collects what it
 * wrote and how it ended. tLaunch turns the run options into an environment and a command line,
 * which RunInstalled and StartInstalled hand to posix_spawn; RunOnTerminal forks onto a
 * pseudo-terminal instead and takes arguments only. InstallProgram copies the program into the
 * test's directory and returns the path that the run functions take.
 */
#include "support/run_program.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <vector>

extern char** environ;

std::string FakeTimeLibrary() {
  for (const char* candidate : {"/usr/lib/x86_64-linux-gnu/faketime/libfaketime.so.1",
                                "/usr/lib/aarch64-linux-gnu/faketime/libfaketime.so.1",
                                "/usr/lib/faketime/libfaketime.so.1"})
    if (std::filesystem::exists(candidate)) return candidate;
  return "";
}

bool UnderCi() {
  const char* ci = getenv("CI");
  return ci && std::strcmp(ci, "true") == 0;
}

std::string InstallProgram(const std::string& program, const std::string& dir) {
  const std::filesystem::path target =
      std::filesystem::path(dir) / std::filesystem::path(program).filename();
  std::filesystem::copy_file(program, target, std::filesystem::copy_options::overwrite_existing);
  return target.string();
}

unsigned UnprivilegedUid() { return geteuid() == 0 ? 65534u : geteuid(); }

void GiveToUnprivileged(const std::string& dir) {
  if (geteuid() != 0) return;
  const uid_t uid = UnprivilegedUid();
  std::error_code ignored;
  // lchown changes a symbolic link itself, so a link that points outside dir does not hand its
  // target to the unprivileged user.
  lchown(dir.c_str(), uid, uid);
  for (auto it = std::filesystem::recursive_directory_iterator(dir, ignored);
       it != std::filesystem::recursive_directory_iterator(); it.increment(ignored))
    lchown(it->path().c_str(), uid, uid);
}

std::string SetprivProgram() {
  for (const char* candidate : {"/usr/bin/setpriv", "/bin/setpriv"})
    if (std::filesystem::exists(candidate)) return candidate;
  return "";
}

namespace {

// The environment and the command line of one run.
struct tLaunch {
  std::vector<std::string> Env, Args;
  std::vector<char*> Envp, Argv;
  tLaunch(const std::string& installed, const tRunOptions& options) {
    Env = {"PATH=/usr/bin:/bin", "TZ=" + options.Timezone, "LC_ALL=C"};
    std::string preload;
    if (!options.FakeTime.empty()) {
#ifdef VNT_TEST_CLOCK
      // The programs of this build hold the clock themselves: a sanitized
      // program hangs at start-up with the clock library preloaded.
      Env.push_back("VNT_TEST_CLOCK=" + options.FakeTime);
#else
      preload = FakeTimeLibrary();
      Env.push_back("FAKETIME=" + options.FakeTime);  // frozen at that moment
      Env.push_back("FAKETIME_DONT_RESET=1");
      Env.push_back("NO_FAKE_STAT=1");
      Env.push_back("FAKETIME_NO_CACHE=1");
#endif
    }
    for (const std::string& library : options.Preload) preload += (preload.empty() ? "" : ":") + library;
    for (const auto& [name, value] : options.Environment) Env.push_back(name + "=" + value);
    if (options.Unprivileged && geteuid() == 0) {
      // Preloaded only after the change of user: libfaketime in setpriv
      // would make shared memory that the run may not open.
      const std::string id = std::to_string(UnprivilegedUid());
      // setpriv changes the user and group and drops the supplementary groups, then starts env,
      // which sets LD_PRELOAD for the program alone and executes it.
      Args = {SetprivProgram(), "--reuid=" + id, "--regid=" + id, "--clear-groups", "--", "/usr/bin/env"};
      if (!preload.empty()) Args.push_back("LD_PRELOAD=" + preload);
    } else if (!preload.empty()) {
      Env.push_back("LD_PRELOAD=" + preload);
    }
    Args.push_back(installed);
    Args.insert(Args.end(), options.Arguments.begin(), options.Arguments.end());
    // The pointers are taken after the last push_back: a vector that grows moves its strings, and
    // the characters of short ones move with them. Both pointer lists end in null, as exec needs,
    // and hold only while this object lives unchanged.
    for (std::string& entry : Env) Envp.push_back(entry.data());
    Envp.push_back(nullptr);
    for (std::string& arg : Args) Argv.push_back(arg.data());
    Argv.push_back(nullptr);
  }
};

}  // namespace

int StartInstalled(const std::string& installed, const tRunOptions& options) {
  tLaunch launch(installed, options);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = -1;
  const int rc = posix_spawn(&pid, launch.Argv[0], &actions, nullptr, launch.Argv.data(),
                             launch.Envp.data());
  posix_spawn_file_actions_destroy(&actions);
  return rc == 0 ? pid : -1;
}

tRunResult RunInstalled(const std::string& installed, const tRunOptions& options) {
  tLaunch launch(installed, options);
  int out[2], err[2];
  if (pipe(out) != 0 || pipe(err) != 0) return {};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], 1);
  posix_spawn_file_actions_adddup2(&actions, err[1], 2);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  posix_spawn_file_actions_addclose(&actions, err[0]);
  if (!options.WorkingDirectory.empty())
    posix_spawn_file_actions_addchdir_np(&actions, options.WorkingDirectory.c_str());
  pid_t pid = -1;
  const int rc = posix_spawn(&pid, launch.Argv[0], &actions, nullptr, launch.Argv.data(),
                             launch.Envp.data());
  posix_spawn_file_actions_destroy(&actions);
  // The parent's write ends must be closed, or the reads below would never see the end of the
  // output.
  close(out[1]);
  close(err[1]);
  tRunResult result;
  if (rc != 0) {
    close(out[0]);
    close(err[0]);
    return result;
  }
  // Both pipes are drained as data comes. Reading one to its end first could leave the program
  // blocked on the other once that pipe is full, and neither side would go on.
  pollfd fds[2] = {{out[0], POLLIN, 0}, {err[0], POLLIN, 0}};
  int open = 2;
  char buffer[65536];
  while (open > 0) {
    if (poll(fds, 2, -1) < 0) break;
    for (pollfd& fd : fds) {
      // A pipe whose writer is gone may report POLLHUP without POLLIN; the read then returns 0 and
      // the entry is closed. An fd of -1 makes poll skip the entry from then on.
      if (fd.fd < 0 || !(fd.revents & (POLLIN | POLLHUP))) continue;
      const ssize_t n = read(fd.fd, buffer, sizeof buffer);
      if (n <= 0) {
        close(fd.fd);
        fd.fd = -1;
        --open;
      } else {
        (fd.fd == out[0] ? result.Stdout : result.Stderr).append(buffer, static_cast<size_t>(n));
      }
    }
  }
  int status = 0;
  waitpid(pid, &status, 0);
  // A program ended by a signal gives 128 plus the signal's number, as in shells: SIGKILL, 9,
  // gives 137. A run that could not be started keeps the -1 of tRunResult.
  result.ExitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return result;
}

tRunResult RunOnTerminal(const std::string& installed, const std::vector<std::string>& arguments) {
  tRunResult result;
  int master = -1;
  const pid_t pid = forkpty(&master, nullptr, nullptr, nullptr);
  if (pid < 0) return result;
  if (pid == 0) {
    std::vector<std::string> args = {installed};
    args.insert(args.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    char path[] = "PATH=/usr/bin:/bin", tz[] = "TZ=UTC", lc[] = "LC_ALL=C";
    char* envp[] = {path, tz, lc, nullptr};
    execve(installed.c_str(), argv.data(), envp);
    // Reached only when execve fails; _exit leaves without running the exit handlers or flushing
    // the buffers that the fork copied from the test process.
    _exit(127);
  }
  char buffer[65536];
  for (;;) {
    pollfd fd = {master, POLLIN, 0};
    if (poll(&fd, 1, 30000) <= 0) break;
    const ssize_t n = read(master, buffer, sizeof buffer);
    if (n <= 0) break;  // EIO once the program has closed the terminal
    result.Stdout.append(buffer, static_cast<size_t>(n));
  }
  // Closing the master hangs up the terminal, so a program still running after 30 seconds of
  // silence gets SIGHUP, which by default ends it; the wait below would otherwise last as long as
  // the program does.
  close(master);
  int status = 0;
  waitpid(pid, &status, 0);
  result.ExitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return result;
}

