#include "outbound/queue.h"
#include "template/template_state.h"
#include "template/template_walk.h"

// Every QUEUEBEGIN block covers the whole queue from its first entry, also
// after an earlier block has left the cursor on the last one. Over an empty
// queue the body is walked once with no current entry.
bool RunQueueBlock(bool enabled) {
  tTemplateState& s = TemplateState();
  if (s.CurrentLine >= s.Lines.size() || !RepeatAllowed()) return false;
  const tQueue& q = Queue();
  tOpenWalk walk;
  walk.Kind = bkQueue;
  walk.Form.Enabled = enabled;
  walk.Form.MovePastClosing = true;
  walk.Saved = s.CurrentLine;
  walk.Opener = s.Lines[s.CurrentLine];
  walk.Passes = q.Entries.empty() ? 1 : q.Entries.size();
  OpenWalk(std::move(walk));
  return true;
}
