// Console, standard streams and exit on the POSIX host. Warning lines and
// the BEL characters that go with them go to standard error, everything
// else to the console's stream; the text is the same on a terminal, a pipe
// or a file, and only a terminal gets colours and BELs.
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

tPosixPlatform::tConsoleStream& tPosixPlatform::ConsoleTarget() {
  tConsoleStream& stream = Streams[InWarning || ConsoleFd == STDERR_FILENO ? 1 : 0];
  if (stream.Terminal < 0) stream.Terminal = isatty(stream.Fd) ? 1 : 0;
  return stream;
}

// A closed console loses the text, nothing else.
void tPosixPlatform::ShowOn(tConsoleStream& stream, const std::string& bytes) {
  if (stream.Terminal == 1 && stream.Shown != Attribute) {
    const std::string sgr = SgrOfAttribute(Attribute);
    WriteAll(stream.Fd, sgr.data(), sgr.size());
    stream.Shown = Attribute;
  }
  WriteAll(stream.Fd, bytes.data(), bytes.size());
}

void tPosixPlatform::ConsoleWrite(const char* data, size_t size) {
  if (size == 0) return;
  ShowOn(ConsoleTarget(), Cp437ToUtf8(data, size));
}

void tPosixPlatform::ConsoleEndLine() { ShowOn(ConsoleTarget(), "\n"); }

void tPosixPlatform::ConsoleWarning(bool warning) { InWarning = warning; }

void tPosixPlatform::ConsoleBell(size_t count) {
  tConsoleStream& stream = Streams[1];
  if (stream.Terminal < 0) stream.Terminal = isatty(stream.Fd) ? 1 : 0;
  if (stream.Terminal == 1) WriteAll(stream.Fd, std::string(count, '\a').data(), count);
}

std::string tPosixPlatform::LogFileLine(const std::string& line) {
  return Cp437ToUtf8(line.data(), line.size()) + "\n";
}

void tPosixPlatform::SetConsoleStream(tStream stream) {
  ConsoleFd = stream == stError ? STDERR_FILENO : STDOUT_FILENO;
}

bool tPosixPlatform::WriteStream(tStream stream, const char* data, size_t size) {
  return WriteAll(stream == stError ? STDERR_FILENO : STDOUT_FILENO, data, size);
}

// Colours are told to a terminal when text is shown in them.
void tPosixPlatform::ConsoleSetAttribute(uint8_t attribute) { Attribute = attribute; }

void tPosixPlatform::Terminate(int exitCode) {
  for (tConsoleStream& stream : Streams)
    if (stream.Terminal == 1 && stream.Shown != 0x07) {
      const std::string sgr = SgrOfAttribute(0x07);
      WriteAll(stream.Fd, sgr.data(), sgr.size());
    }
  _exit(exitCode & 0xFF);
}
