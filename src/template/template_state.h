// The template engine's process-wide state: the template's lines, the
// template cursor, the drive of the current DRVINFOBEGIN repetition and the
// open blocks of the walk. ResetTemplateState also empties ReportLines.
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

struct tWalkState {
  int OpenBlocks = 0;       // walks in progress
  int OpenRepeats = 0;      // QUEUEBEGIN and DRVINFOBEGIN walks in progress
  bool LastLineDone = false;  // the template's last line has been expanded
};

tTemplateState& TemplateState();
tWalkState& WalkState();
void ResetTemplateState();
