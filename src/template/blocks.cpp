#include "template/blocks.h"

#include <cstdint>
#include <vector>

#include "config/text.h"
#include "outbound/queue.h"
#include "platform/platform.h"
#include "template/expansion.h"
#include "template/template_state.h"

namespace {
// The closing line: "@END" and nothing else, in any letter case.
bool IsClosingLine(const std::string& line) {
  return line.size() == 4 && line[0] == '@' && (line[1] == 'E' || line[1] == 'e') &&
         (line[2] == 'N' || line[2] == 'n') && (line[3] == 'D' || line[3] == 'd');
}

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
      w.ProbeEnds = false;  // the IF's first argument, "@QUEUE"
      break;
    case bkQueue: {
      tQueue& q = Queue();
      q.Cursor = q.Entries.empty() ? NoEntry : w.Pass;
      s.CurrentLine = w.Saved;
      w.ProbeEnds = w.OpenerEnds;
      break;
    }
    case bkDrive:
      if (!w.Drives.empty()) {
        s.CurrentDrive = w.Drives[w.Pass];
        s.CurrentLine = w.Saved;
        w.Form.Enabled = w.Enabled;
        w.Form.CheckDrive = w.Drives[w.Pass];  // no medium, no lines
        if (w.Enabled && s.ReportedDrives.find(s.CurrentDrive) == std::string::npos)
          s.ReportedDrives += s.CurrentDrive;
      }
      w.ProbeEnds = w.OpenerEnds;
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
    if (!w.ProbeEnds && s.CurrentLine + 1 < s.Lines.size()) {
      if (!s.HoldLine) ++s.CurrentLine;
      s.HoldLine = false;
      const tWalkForm form = w.Form;
      const size_t walks = open.size();
      ExpandCurrentLine(form.Enabled && (form.CheckDrive == 0 ||
                                         DriveAnswers(form.CheckDrive)));
      // A block opened on that line is walked first; this walk tests the
      // line on which that block leaves CurrentLine once it has ended.
      if (open.size() == walks)
        open.back().ProbeEnds = IsClosingLine(s.Lines[s.CurrentLine]);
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
    if (open.size() > depth) open.back().ProbeEnds = IsClosingLine(s.Lines[s.CurrentLine]);
  }
}

namespace {

bool ConditionHolds(const std::string& op, int64_t count, int64_t number) {
  if (op == "=") return count == number;
  if (op == "<") return count < number;
  if (op == ">") return count > number;
  if (op == "<>") return count != number;
  if (op == "<=") return count <= number;
  if (op == ">=") return count >= number;
  return false;  // a well-formed but unknown operator never holds
}

struct tIfOpener {
  std::string Operator;
  int64_t Number = 0;
};

// "@IF(@QUEUE,op,number)" with the "@" at the 1-based position pos.
bool ParseIfOpener(const std::string& line, size_t pos, tIfOpener& opener) {
  const size_t open = pos + 2;  // 0-based place of the "(" after "IF"
  if (open >= line.size() || line[open] != '(') return false;
  const size_t comma1 = line.find(',', open + 1);
  if (comma1 == std::string::npos || comma1 + 1 == line.size()) return false;
  const size_t comma2 = line.find(',', comma1 + 1);
  if (comma2 == std::string::npos || comma2 + 1 == line.size()) return false;
  const size_t close = line.find(')', comma2 + 1);
  if (close == std::string::npos) return false;

  if (UpCaseText(line.substr(open + 1, comma1 - open - 1)) != "@QUEUE")
    return false;
  opener.Operator = line.substr(comma1 + 1, comma2 - comma1 - 1);
  if (opener.Operator.size() > 2) return false;
  int32_t number = 0;
  if (!ParsePlainDecimal(line.substr(comma2 + 1, close - comma2 - 1), number)) return false;
  opener.Number = number;
  return true;
}
}  // namespace

bool RunIfBlock(bool enabled, size_t pos, const std::string& line) {
  tIfOpener opener;
  if (TemplateState().CurrentLine >= TemplateState().Lines.size() ||
      !ParseIfOpener(line, pos, opener))
    return false;
  tOpenWalk walk;
  walk.Kind = bkIf;
  // In a skipped region the condition is not evaluated. The walk stays on
  // the closing line.
  walk.Form.Enabled = enabled &&
                      ConditionHolds(opener.Operator, QueueCount(), opener.Number);
  OpenWalk(std::move(walk));
  return true;
}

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
  walk.OpenerEnds = s.Lines[s.CurrentLine] == "@END";
  walk.Passes = q.Entries.empty() ? 1 : q.Entries.size();
  OpenWalk(std::move(walk));
  return true;
}

namespace {
char UpperLetter(char c) { return (c >= 'a' && c <= 'z') ? c - 'a' + 'A' : c; }

// The drives of the list in ascending order, each once, existing ones only.
void AddDriveLetter(std::string& list, uint32_t existing, char letter) {
  if ((existing & (1u << (letter - 'A'))) == 0) return;
  if (list.find(letter) != std::string::npos) return;
  size_t at = 0;
  while (at < list.size() && list[at] < letter) ++at;
  list.insert(at, 1, letter);
}

// The items of "@DRVINFOBEGIN(": pairs of characters from the 15th on, a
// letter or "*" followed by "," or ")", as long as the pair starts before
// the line's last character.
bool ReadDriveItems(const std::string& line, size_t pos, std::string& items) {
  if (pos != 1 || line.size() < 14 || line[13] != '(') return false;
  for (size_t i = 14; i + 1 < line.size(); i += 2) {
    const char item = UpperLetter(line[i]);
    const char after = line[i + 1];
    if (after != ',' && after != ')') return false;
    if (!((item >= 'A' && item <= 'Z') || item == '*')) return false;
    items += item;
  }
  return true;
}
}  // namespace

bool RunDriveBlock(bool enabled, size_t pos, const std::string& line) {
  std::string items;
  tTemplateState& s = TemplateState();
  if (s.CurrentLine >= s.Lines.size() || !ReadDriveItems(line, pos, items) ||
      !RepeatAllowed())
    return false;
  const uint32_t existing = Platform().DriveMask();
  std::string drives;  // DriveList
  for (char item : items) {
    if (item != '*') {
      AddDriveLetter(drives, existing, item);
    } else {
      for (char l = 'C'; l <= 'Z'; ++l) AddDriveLetter(drives, existing, l);
    }
  }

  tOpenWalk walk;
  walk.Kind = bkDrive;
  walk.Form.MovePastClosing = true;
  // No drive to show: the body is passed over once and yields nothing.
  walk.Form.Enabled = false;
  walk.Enabled = enabled;
  walk.Saved = s.CurrentLine;
  walk.OpenerEnds = line == "@END";
  walk.Drives = drives;
  walk.Passes = drives.empty() ? 1 : drives.size();
  OpenWalk(std::move(walk));
  return true;
}
