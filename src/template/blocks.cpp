#include "template/blocks.h"

#include <cstdint>

#include "config/text.h"
#include "outbound/queue.h"
#include "platform/platform.h"
#include "template/expansion.h"
#include "template/template_state.h"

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
      !ParseIfOpener(line, pos, opener) || !tOpenBlock::Allowed(false))
    return false;
  tWalkForm form;
  // In a skipped region the condition is not evaluated.
  form.Enabled = enabled &&
                 ConditionHolds(opener.Operator, QueueCount(), opener.Number);
  {
    tOpenBlock block(false);
    WalkBody("@QUEUE", form);  // stays on the closing line
  }
  TemplateState().HoldLine = true;
  return true;
}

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
      !tOpenBlock::Allowed(true))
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

  const size_t saved = s.CurrentLine;
  tWalkForm form;
  form.MovePastClosing = true;
  {
    tOpenBlock block(true);
    if (drives.empty()) {
      // No drive to show: the body is passed over once and yields nothing.
      form.Enabled = false;
      WalkBody(line, form);
    }
    for (char letter : drives) {
      s.CurrentDrive = letter;
      s.CurrentLine = saved;
      form.Enabled = enabled;
      form.CheckDrive = letter;  // a drive without a medium yields no lines
      WalkBody(line, form);
    }
  }
  s.HoldLine = true;
  return true;
}
