#include "config/text.h"
#include "platform/platform.h"
#include "template/template_state.h"
#include "template/template_walk.h"

namespace {
bool DriveAnswers(char letter) {
  int64_t total = -1, free = -1;
  return Platform().DriveSpaceBasic(letter, total, free) && free != -1;
}
}  // namespace

tOpenBlock::tOpenBlock(bool repeat) : Repeat(repeat) {
  ++WalkState().OpenBlocks;
  if (Repeat) ++WalkState().OpenRepeats;
}

tOpenBlock::~tOpenBlock() {
  --WalkState().OpenBlocks;
  if (Repeat) --WalkState().OpenRepeats;
}

// QUEUEBEGIN and DRVINFOBEGIN do not nest in one another: repeating a
// repetition multiplies the work by every level and would never end for a
// template of many unclosed blocks.
bool tOpenBlock::Allowed(bool repeat) {
  const tWalkState& w = WalkState();
  if (w.OpenBlocks >= MaxOpenBlocks) return false;
  return !(repeat && w.OpenRepeats > 0);
}

void WalkBody(const std::string& startProbe, const tWalkForm& form) {
  tTemplateState& s = TemplateState();
  std::string probe = startProbe;
  // Each walk starts from its opener line; a hold left over from an earlier
  // repetition must not make it expand the opener line again.
  s.HoldLine = false;
  while (probe != "@END" && s.CurrentLine + 1 < s.Lines.size()) {
    if (!s.HoldLine) ++s.CurrentLine;
    s.HoldLine = false;
    const bool enabled =
        form.Enabled && (form.CheckDrive == 0 || DriveAnswers(form.CheckDrive));
    ExpandCurrentLine(enabled);
    probe = UpCaseText(s.Lines[s.CurrentLine]);
  }
  if (form.MovePastClosing && s.CurrentLine + 1 < s.Lines.size())
    ++s.CurrentLine;
}
