#include "config/text.h"
#include "driver/log.h"
#include "outbound/sort.h"
#include "template/template_state.h"
#include "template/template_walk.h"

void ExpandCurrentLine(bool enabled) {
  tTemplateState& s = TemplateState();
  if (s.CurrentLine + 1 == s.Lines.size()) WalkState().LastLineDone = true;
  ExpandLineStep(enabled, s.Lines[s.CurrentLine]);
}

void GenerateReport() {
  SumQueue();
  LogLine("Generating report", 0);
  tTemplateState& s = TemplateState();
  WalkState() = tWalkState();
  s.HoldLine = false;
  if (s.Lines.empty()) return;  // an empty template gives an empty report

  s.CurrentLine = 0;
  while (s.CurrentLine + 1 < s.Lines.size()) {
    s.HoldLine = false;
    ExpandCurrentLine(true);
    RunOpenWalks(0);  // a block opened on that line
    if (!s.HoldLine) ++s.CurrentLine;
  }
  // The last line is expanded here unless a block has already taken it in:
  // a block without its closing line runs to the end of the template, and
  // its last line must not come out once more.
  if (!WalkState().LastLineDone) {
    ExpandCurrentLine(true);
    RunOpenWalks(0);
  }
}
