// The console and log text of the native programs: the bytes that the
// description gives (CP437, CR LF line ends) as this host's programs write
// them, UTF-8 with LF line ends.
#pragma once

#include <string>

#include "platform/posix/terminal_text.h"

// Each CR LF becomes LF, and the text between them UTF-8.
inline std::string HostText(const std::string& described) {
  std::string text;
  size_t start = 0;
  for (;;) {
    const size_t end = described.find("\r\n", start);
    const std::string line = described.substr(start, end == std::string::npos ? end : end - start);
    text += Cp437ToUtf8(line.data(), line.size());
    if (end == std::string::npos) return text;
    text += "\n";
    start = end + 2;
  }
}
