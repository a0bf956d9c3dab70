/*
 * Fits field text to a column, as a new string or in place on the line, and writes numbers digit
 * by digit. AlignText and PadText build a scratch line with the header's append functions, so
 * string and line forms share one set of width rules.
 */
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

// Text before start is left alone. With start 10, a line of 13 characters and width 5, two blanks
// go in at 10 for right alignment, or at the end for left.
void AlignAppended(tLineText& out, size_t start, bool alignRight, int32_t width) {
  const size_t length = out.size() - start;
  if (width <= 0) {
    out.CutTo(start);
    return;
  }
  const size_t w = PadWidth(width);
  if (length >= w) {
    out.CutTo(start + w);
    return;
  }
  if (alignRight) {
    out.insert(start, w - length, ' ');
  } else {
    out.append(w - length, ' ');
  }
}

std::string PadText(const std::string& text, bool alignRight, int32_t width) {
  tLineText result;
  AppendPadded(result, text, alignRight, width);
  return result.str();
}

std::string AlignText(const std::string& text, bool alignRight, int32_t width) {
  tLineText result;
  AppendAligned(result, text, alignRight, width);
  return result.str();
}

void AppendDecimal(tLineText& out, uint64_t n) {
  // Twenty digits hold the largest uint64_t, 18446744073709551615.
  char digits[20];
  char* const end = digits + sizeof digits;
  char* first = end;
  do {
    *--first = static_cast<char>('0' + n % 10);
    n /= 10;
  } while (n != 0);
  out.append(first, static_cast<size_t>(end - first));
}

void AppendTwoDigits(tLineText& out, int64_t n) {
  if (n < 0 || n > 99) {
    out += TwoDigitText(n);  // more than two characters
    return;
  }
  out += static_cast<char>('0' + n / 10);
  out += static_cast<char>('0' + n % 10);
}

