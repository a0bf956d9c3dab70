#include "template/drive_fields.h"

#include <cmath>

#include "config/text.h"
#include "platform/platform.h"
#include "template/field_layout.h"
#include "template/field_params.h"
#include "template/template_state.h"

namespace {

bool CurrentDriveLetter(char& letter) {
  letter = TemplateState().CurrentDrive;
  return letter >= 'A' && letter <= 'Z';
}

// n = free / size * 10000, truncated, as "ww,ff%" with the whole part at
// least two wide. A drive of size 0 has nothing free: " 0,00%". Free space
// beyond the size cannot give more than 100,00%.
std::string FreeShareText(int64_t total, int64_t free) {
  double ratio = total > 0 ? double(free) / double(total) * 10000 : 0.0;
  if (!std::isfinite(ratio) || ratio < 0) ratio = 0;
  if (ratio > 10000) ratio = 10000;
  const unsigned n = static_cast<unsigned>(std::trunc(ratio));
  return PadLeft(std::to_string(n / 100), 2) + "," + TwoDigitText(n % 100) + "%";
}

// "(" a "," s "," u "," w ")": the value in unit u with s between digit
// groups, aligned to w; blank in its width when the drive gives no value.
FieldResult DriveSizeField(const std::string& line, size_t pos, bool wantFree) {
  tLayoutParams params;
  if (!ParseLayoutParams(tFieldLine(line, pos), 5, psUnit, params)) return Malformed();
  std::string text;
  char letter;
  int64_t total, free;
  if (CurrentDriveLetter(letter) && Platform().DriveSpace(letter, total, free)) {
    const int64_t value = wantFree ? free : total;
    if (value >= 0) text = FormatNumber64(params.Unit, params.Separator, value);
  }
  return Expanded(AlignText(text, params.AlignRight, params.Width), params.Consumed);
}

}  // namespace

FieldResult DLetterField(const std::string&, size_t) {
  char letter;
  return Expanded(std::string(1, CurrentDriveLetter(letter) ? letter : ' '), 7);
}

FieldResult DSizeField(const std::string& line, size_t pos) {
  return DriveSizeField(line, pos, false);
}

FieldResult DFreeField(const std::string& line, size_t pos) {
  return DriveSizeField(line, pos, true);
}

// Always 11 characters: the label cut or padded, "   No label" for none.
FieldResult DLabelField(const std::string&, size_t) {
  char letter;
  if (!CurrentDriveLetter(letter)) return Expanded(std::string(11, ' '), 6);
  std::string label = Platform().DriveLabel(letter);
  if (label.empty()) label = "   No label";
  return Expanded(PadRight(label.substr(0, 11), 11), 6);
}

// At least 6 characters; a longer name such as "Unknown" stays whole.
FieldResult DfsField(const std::string&, size_t) {
  char letter;
  if (!CurrentDriveLetter(letter)) return Expanded(std::string(6, ' '), 3);
  return Expanded(PadRight(Platform().DriveFileSystem(letter), 6), 3);
}

// The free share of the drive from the basic query, such as "45,30%".
FieldResult DPercentField(const std::string&, size_t) {
  char letter;
  int64_t total, free;
  if (!CurrentDriveLetter(letter) || !Platform().DriveSpaceBasic(letter, total, free))
    return Expanded(std::string(6, ' '), 8);
  return Expanded(FreeShareText(total, free), 8);
}
