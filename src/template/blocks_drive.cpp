#include <cstdint>

#include "platform/platform.h"
#include "template/template_state.h"
#include "template/template_walk.h"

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
  walk.Opener = line;
  walk.Drives = drives;
  walk.Passes = drives.empty() ? 1 : drives.size();
  OpenWalk(std::move(walk));
  return true;
}
