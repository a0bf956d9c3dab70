// The log of a test run on the captured console.
#pragma once

#include <string>
#include <vector>

#include "driver/log.h"

inline void OpenConsoleLog(tLogFormat format = lfAll) {
  OpenLog("", lsConsole, format);
}

// The texts of the log lines written so far, without their time stamps.
inline std::vector<std::string> LoggedTexts(const std::string& console) {
  std::vector<std::string> texts;
  size_t start = 0;
  while (start < console.size()) {
    size_t end = console.find("\r\n", start);
    if (end == std::string::npos) end = console.size();
    const std::string line = console.substr(start, end - start);
    if (line.size() >= 9 && line[2] == ':' && line[5] == ':' && line[8] == ' ')
      texts.push_back(line.substr(9));
    start = end + 2;
  }
  return texts;
}
