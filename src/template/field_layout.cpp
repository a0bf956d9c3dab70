#include "template/field_layout.h"

#include <algorithm>

namespace {

size_t PadWidth(int32_t width) {
  if (width <= 0) return 0;
  return std::min(static_cast<size_t>(width), FieldTextLimit);
}

}  // namespace

std::string PadLeft(const std::string& text, size_t width) {
  if (text.size() >= width) return text;
  return std::string(width - text.size(), ' ') + text;
}

std::string PadRight(const std::string& text, size_t width) {
  if (text.size() >= width) return text;
  return text + std::string(width - text.size(), ' ');
}

void AppendPadded(std::string& out, const std::string& text, bool alignRight,
                  int32_t width) {
  const size_t w = PadWidth(width);
  // Blanks only where the text is shorter than the width, which is itself
  // within the limit; a text at least that long is cut to the limit.
  const size_t blanks = text.size() < w ? w - text.size() : 0;
  if (alignRight) out.append(blanks, ' ');
  out.append(text, 0, FieldTextLimit);
  if (!alignRight) out.append(blanks, ' ');
}

void AppendAligned(std::string& out, const std::string& text, bool alignRight,
                   int32_t width) {
  if (width <= 0) return;
  if (text.size() > static_cast<size_t>(width)) {
    out.append(text, 0, std::min(static_cast<size_t>(width), FieldTextLimit));
    return;
  }
  AppendPadded(out, text, alignRight, width);
}

std::string PadText(const std::string& text, bool alignRight, int32_t width) {
  std::string result;
  AppendPadded(result, text, alignRight, width);
  return result;
}

std::string AlignText(const std::string& text, bool alignRight, int32_t width) {
  std::string result;
  AppendAligned(result, text, alignRight, width);
  return result;
}

void AppendTwoDigits(std::string& out, int64_t n) {
  if (n < 0 || n > 99) {
    out += TwoDigitText(n);
    return;
  }
  out += static_cast<char>('0' + n / 10);
  out += static_cast<char>('0' + n % 10);
}

void AppendDecimal(std::string& out, uint64_t n) {
  char digits[20];
  size_t first = sizeof digits;
  do {
    digits[--first] = static_cast<char>('0' + n % 10);
    n /= 10;
  } while (n != 0);
  out.append(digits + first, sizeof digits - first);
}
