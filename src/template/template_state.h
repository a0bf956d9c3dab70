// The template engine's process-wide state: the template's lines, the
// template cursor and the drive of the current DRVINFOBEGIN repetition.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

struct tTemplateState {
  std::vector<std::string> Lines;  // TemplateLines
  size_t CurrentLine = 0;
  bool HoldLine = false;
  char CurrentDrive = 0;  // 'A' to 'Z' inside a DRVINFOBEGIN block
};

tTemplateState& TemplateState();
void ResetTemplateState();
