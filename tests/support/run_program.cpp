#include "support/run_program.h"

#include <fcntl.h>
#include <poll.h>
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

namespace {
void FreezeClock(std::vector<std::string>& env, const std::string& at) {
#ifdef VNT_TEST_CLOCK
  // The programs of this build hold the clock themselves: a sanitized
  // program hangs at start-up with the clock library preloaded.
  env.push_back("VNT_TEST_CLOCK=" + at);
#else
  env.push_back("LD_PRELOAD=" + FakeTimeLibrary());
  env.push_back("FAKETIME=" + at);  // frozen at that moment
  env.push_back("FAKETIME_DONT_RESET=1");
  env.push_back("NO_FAKE_STAT=1");
  env.push_back("FAKETIME_NO_CACHE=1");
#endif
}
}  // namespace

tRunResult RunInstalled(const std::string& installed, const tRunOptions& options) {
  std::vector<std::string> env = {"PATH=/usr/bin:/bin", "TZ=" + options.Timezone,
                                  "LC_ALL=C"};
  if (!options.FakeTime.empty()) FreezeClock(env, options.FakeTime);
  for (const auto& [name, value] : options.Environment) env.push_back(name + "=" + value);
  std::vector<char*> envp;
  for (std::string& entry : env) envp.push_back(entry.data());
  envp.push_back(nullptr);

  int out[2], err[2];
  if (pipe(out) != 0 || pipe(err) != 0) return {};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], 1);
  posix_spawn_file_actions_adddup2(&actions, err[1], 2);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  posix_spawn_file_actions_addclose(&actions, err[0]);
  std::string program = installed;
  char* argv[] = {program.data(), nullptr};
  pid_t pid = -1;
  const int rc = posix_spawn(&pid, installed.c_str(), &actions, nullptr, argv, envp.data());
  posix_spawn_file_actions_destroy(&actions);
  close(out[1]);
  close(err[1]);
  tRunResult result;
  if (rc != 0) {
    close(out[0]);
    close(err[0]);
    return result;
  }
  pollfd fds[2] = {{out[0], POLLIN, 0}, {err[0], POLLIN, 0}};
  int open = 2;
  char buffer[65536];
  while (open > 0) {
    if (poll(fds, 2, -1) < 0) break;
    for (pollfd& fd : fds) {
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
  result.ExitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return result;
}
