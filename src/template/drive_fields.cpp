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
void DriveSizeField(const tLayoutParams& params, bool wantFree, tLineText& out) {
  std::string text;
  char letter;
  int64_t total, free;
  if (CurrentDriveLetter(letter) && Platform().DriveSpace(letter, total, free)) {
    const int64_t value = wantFree ? free : total;
    if (value >= 0) text = FormatNumber64(params.Unit, params.Separator, value);
  }
  AppendAligned(out, text, params.AlignRight, params.Width);
}

}  // namespace

void DLetterField(const tFieldSpec&, tLineText& out) {
  char letter;
  out += CurrentDriveLetter(letter) ? letter : ' ';
}

void DSizeField(const tFieldSpec& field, tLineText& out) {
  DriveSizeField(field.Layout, false, out);
}

void DFreeField(const tFieldSpec& field, tLineText& out) {
  DriveSizeField(field.Layout, true, out);
}

// Always 11 characters: the label cut or padded, "   No label" for none.
void DLabelField(const tFieldSpec&, tLineText& out) {
  char letter;
  if (!CurrentDriveLetter(letter)) {
    out.append(11, ' ');
    return;
  }
  std::string label = Platform().DriveLabel(letter);
  if (label.empty()) label = "   No label";
  out += PadRight(label.substr(0, 11), 11);
}

// At least 6 characters; a longer name such as "Unknown" stays whole.
void DfsField(const tFieldSpec&, tLineText& out) {
  char letter;
  if (!CurrentDriveLetter(letter)) {
    out.append(6, ' ');
    return;
  }
  out += PadRight(Platform().DriveFileSystem(letter), 6);
}

// The free share of the drive from the basic query, such as "45,30%".
void DPercentField(const tFieldSpec&, tLineText& out) {
  char letter;
  int64_t total, free;
  if (!CurrentDriveLetter(letter) || !Platform().DriveSpaceBasic(letter, total, free)) {
    out.append(6, ' ');
    return;
  }
  out += FreeShareText(total, free);
}
