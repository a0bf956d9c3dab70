/*
 * Makes a raw pseudo-terminal and character device nodes for tests; the terminal side stays open
 * here so that the master can still be read after the program closes its own.
 */
#include "support/test_devices.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <termios.h>
#include <unistd.h>

tTestTerminal::tTestTerminal() {
  char name[256];
  struct termios raw;
  cfmakeraw(&raw);
  if (openpty(&Master, &Terminal, name, &raw, nullptr) != 0) {
    Master = Terminal = -1;
    return;
  }
  Name = name;
}

tTestTerminal::~tTestTerminal() {
  if (Master >= 0) close(Master);
  if (Terminal >= 0) close(Terminal);
}

std::string tTestTerminal::Received() {
  std::string bytes;
  char buffer[4096];
  // Waits up to 100 ms for each further piece and takes a silence that long as the end, so an idle
  // terminal gives an empty string.
  pollfd ready{Master, POLLIN, 0};
  while (poll(&ready, 1, 100) > 0 && (ready.revents & POLLIN)) {
    const ssize_t n = read(Master, buffer, sizeof buffer);
    if (n <= 0) break;
    bytes.append(buffer, size_t(n));
  }
  return bytes;
}

bool MakeDeviceLike(const std::string& path, const std::string& model) {
  struct stat info;
  if (stat(model.c_str(), &info) != 0 || !S_ISCHR(info.st_mode)) return false;
  return mknod(path.c_str(), S_IFCHR | 0666, info.st_rdev) == 0;
}
