#include "config/text.h"
#include "outbound/queue.h"
#include "platform/platform.h"
#include "template/template_state.h"
#include "template/template_walk.h"

namespace {
bool DriveAnswers(char letter) {
  int64_t total = -1, free = -1;
  return Platform().DriveSpaceBasic(letter, total, free) && free != -1;
}

// Every pass starts from its opener line; a hold left over from an earlier
// pass must not make it expand the opener line again.
void BeginPass(tOpenWalk& w) {
  tTemplateState& s = TemplateState();
  switch (w.Kind) {
    case bkIf:
      w.Probe = "@QUEUE";  // the IF's first argument
      break;
    case bkQueue: {
      tQueue& q = Queue();
      q.Cursor = q.Entries.empty() ? NoEntry : w.Pass;
      s.CurrentLine = w.Saved;
      w.Probe = w.Opener;
      break;
    }
    case bkDrive:
      if (!w.Drives.empty()) {
        s.CurrentDrive = w.Drives[w.Pass];
        s.CurrentLine = w.Saved;
        w.Form.Enabled = w.Enabled;
        w.Form.CheckDrive = w.Drives[w.Pass];  // no medium, no lines
      }
      w.Probe = w.Opener;
      break;
  }
  s.HoldLine = false;
}
}  // namespace

// Repeating a repetition would multiply the work by every level and never
// end for a template of many unclosed blocks.
bool RepeatAllowed() { return WalkState().OpenRepeats == 0; }

void OpenWalk(tOpenWalk walk) {
  tWalkState& ws = WalkState();
  if (walk.Kind != bkIf) ++ws.OpenRepeats;
  ws.Open.push_back(std::move(walk));
  BeginPass(ws.Open.back());
}

void RunOpenWalks(size_t depth) {
  tTemplateState& s = TemplateState();
  std::vector<tOpenWalk>& open = WalkState().Open;
  while (open.size() > depth) {
    tOpenWalk& w = open.back();
    if (w.Probe != "@END" && s.CurrentLine + 1 < s.Lines.size()) {
      if (!s.HoldLine) ++s.CurrentLine;
      s.HoldLine = false;
      const tWalkForm form = w.Form;
      const size_t walks = open.size();
      ExpandCurrentLine(form.Enabled && (form.CheckDrive == 0 ||
                                         DriveAnswers(form.CheckDrive)));
      // A block opened on that line is walked first; this walk tests the
      // line on which that block leaves CurrentLine once it has ended.
      if (open.size() == walks) open.back().Probe = UpCaseText(s.Lines[s.CurrentLine]);
      continue;
    }
    if (w.Form.MovePastClosing && s.CurrentLine + 1 < s.Lines.size())
      ++s.CurrentLine;
    if (++w.Pass < w.Passes) {
      BeginPass(w);
      continue;
    }
    if (w.Kind != bkIf) --WalkState().OpenRepeats;
    open.pop_back();
    s.HoldLine = true;
    if (open.size() > depth) open.back().Probe = UpCaseText(s.Lines[s.CurrentLine]);
  }
}
