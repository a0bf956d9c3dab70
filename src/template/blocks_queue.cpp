#include "outbound/queue.h"
#include "template/template_state.h"
#include "template/template_walk.h"

// Every QUEUEBEGIN block covers the whole queue from its first entry, also
// after an earlier block has left the cursor on the last one. Over an empty
// queue the body is walked once with no current entry.
bool RunQueueBlock(bool enabled) {
  tTemplateState& s = TemplateState();
  if (s.CurrentLine >= s.Lines.size() || !tOpenBlock::Allowed(true))
    return false;
  tQueue& q = Queue();
  const size_t saved = s.CurrentLine;
  tWalkForm form;
  form.Enabled = enabled;
  form.MovePastClosing = true;
  {
    tOpenBlock block(true);
    const std::string opener = s.Lines[saved];
    const size_t passes = q.Entries.empty() ? 1 : q.Entries.size();
    for (size_t i = 0; i < passes; ++i) {
      q.Cursor = q.Entries.empty() ? NoEntry : i;
      s.CurrentLine = saved;
      WalkBody(opener, form);
    }
  }
  s.HoldLine = true;
  return true;
}
