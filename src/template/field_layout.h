// Text layout shared by the field handlers: alignment to a width, padding
// and numbers written onto the line. No text made here is longer than a
// report line.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>

#include "config/text.h"
#include "template/line_text.h"

constexpr size_t FieldTextLimit = 255;

// Cut to width characters when longer (nothing for a width of 0 or less),
// otherwise padded with blanks to width: in front for right alignment,
// behind for left. A width beyond the limit pads only up to the limit.
std::string AlignText(const std::string& text, bool alignRight, int32_t width);
// The same padding, but a longer text stays whole.
std::string PadText(const std::string& text, bool alignRight, int32_t width);
// AlignText and PadText appended to out; the text as its first length
// characters at text, or as a string.
inline void AppendPadded(tLineText& out, const char* text, size_t length, bool alignRight,
                         int32_t width) {
  // Blanks only where the text is shorter than the width, which is itself
  // within the limit; a text at least that long is cut to the limit.
  const size_t w = width <= 0 ? 0 : std::min(static_cast<size_t>(width), FieldTextLimit);
  if (length >= w) {
    out.append(text, std::min(length, FieldTextLimit));
    return;
  }
  if (alignRight) out.append(w - length, ' ');
  out.append(text, length);
  if (!alignRight) out.append(w - length, ' ');
}
inline void AppendAligned(tLineText& out, const char* text, size_t length, bool alignRight,
                          int32_t width) {
  if (width <= 0) return;
  if (length > static_cast<size_t>(width)) {
    out.append(text, std::min(static_cast<size_t>(width), FieldTextLimit));
    return;
  }
  AppendPadded(out, text, length, alignRight, width);
}
inline void AppendAligned(tLineText& out, const std::string& text, bool alignRight,
                          int32_t width) {
  AppendAligned(out, text.data(), text.size(), alignRight, width);
}
inline void AppendPadded(tLineText& out, const std::string& text, bool alignRight,
                         int32_t width) {
  AppendPadded(out, text.data(), text.size(), alignRight, width);
}
// AppendAligned of the text that out holds from start on, made in place:
// for a field whose text is written straight onto the line.
void AlignAppended(tLineText& out, size_t start, bool alignRight, int32_t width);
// Blanks in front up to width characters.
std::string PadLeft(const std::string& text, size_t width);
// Blanks behind up to width characters.
std::string PadRight(const std::string& text, size_t width);

// The texts of DecimalText and TwoDigitText onto the line (AppendNumber64
// of config/text.h gives FormatNumber64's).
void AppendDecimal(tLineText& out, uint64_t n);
void AppendTwoDigits(tLineText& out, int64_t n);
