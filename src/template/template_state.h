// The template engine's process-wide state: the template's lines and their
// plans, the template cursor, the drive of the current DRVINFOBEGIN
// repetition and the open blocks of the walk. ResetTemplateState also
// empties ReportLines.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "template/line_plan.h"
#include "template/line_text.h"

struct tTemplateState {
  std::vector<std::string> Lines;  // TemplateLines
  std::vector<tLinePlan> Plans;    // of Lines, read as each is first expanded
                                   // (cleared whenever Lines are read)
  tLineText LineText;              // the line being expanded
  size_t CurrentLine = 0;
  bool HoldLine = false;
  char CurrentDrive = 0;  // 'A' to 'Z' inside a DRVINFOBEGIN block
  // The drives of the enabled DRVINFOBEGIN passes, each once, in the order
  // of their first pass: the drive report of this run.
  std::string ReportedDrives;
};

// How a walk expands the lines of a body and where it leaves CurrentLine.
struct tWalkForm {
  bool Enabled = true;
  char CheckDrive = 0;           // expand lines only while this drive answers
  bool MovePastClosing = false;  // repeat walk: go on after the closing line
};

enum tBlockKind { bkIf, bkQueue, bkDrive };

// One block whose body is being walked: the walk over its body up to the
// first closing line (or the template's last line), once per pass.
struct tOpenWalk {
  tBlockKind Kind = bkIf;
  tWalkForm Form;
  bool ProbeEnds = false;  // the text tested before the next step is "@END"
  // The opener line is "@END": a repeating walk's start probe, tested at
  // the start of every pass.
  bool OpenerEnds = false;
  size_t Saved = 0;    // the opener line's place
  bool Enabled = true;  // the opener's own Enabled
  size_t Pass = 0;
  size_t Passes = 1;
  std::string Drives;  // DriveList of a DRVINFOBEGIN block
};

struct tWalkState {
  std::vector<tOpenWalk> Open;  // walks in progress, the innermost last
  int OpenRepeats = 0;          // QUEUEBEGIN and DRVINFOBEGIN among them
  bool LastLineDone = false;    // the template's last line has been expanded
};

tTemplateState& TemplateState();
tWalkState& WalkState();
void ResetTemplateState();
