// Console, standard streams and exit on the POSIX host.
#include <unistd.h>

#include <cerrno>

#include "platform/posix/posix_platform.h"
#include "platform/posix/terminal_text.h"

namespace {
bool WriteAll(int fd, const char* bytes, size_t left) {
  while (left > 0) {
    const ssize_t n = ::write(fd, bytes, left);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    bytes += n;
    left -= static_cast<size_t>(n);
  }
  return true;
}
}  // namespace

void tPosixPlatform::ConsoleWrite(const char* data, size_t size) {
  if (ConsoleIsTerminal < 0) ConsoleIsTerminal = isatty(ConsoleFd) ? 1 : 0;
  const std::string shown = ConsoleIsTerminal ? Cp437ToUtf8(data, size) : std::string(data, size);
  // A closed console loses the text, nothing else.
  WriteAll(ConsoleFd, shown.data(), shown.size());
}

void tPosixPlatform::SetConsoleStream(tStream stream) {
  ConsoleFd = stream == stError ? STDERR_FILENO : STDOUT_FILENO;
  ConsoleIsTerminal = -1;
}

bool tPosixPlatform::WriteStream(tStream stream, const char* data, size_t size) {
  return WriteAll(stream == stError ? STDERR_FILENO : STDOUT_FILENO, data, size);
}

void tPosixPlatform::ConsoleSetAttribute(uint8_t attribute) {
  Attribute = attribute;
  if (ConsoleIsTerminal < 0) ConsoleIsTerminal = isatty(ConsoleFd) ? 1 : 0;
  if (!ConsoleIsTerminal) return;
  const std::string sgr = SgrOfAttribute(attribute);
  if (::write(ConsoleFd, sgr.data(), sgr.size()) < 0) return;
}

void tPosixPlatform::Terminate(int exitCode) {
  if (ConsoleIsTerminal == 1 && Attribute != 0x07) {
    const std::string sgr = SgrOfAttribute(0x07);
    if (::write(ConsoleFd, sgr.data(), sgr.size()) < 0) {
    }
  }
  _exit(exitCode & 0xFF);
}
