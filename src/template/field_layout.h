// Text layout shared by the field handlers: alignment to a width, padding
// and two-digit numbers. No text made here is longer than a report line.
#pragma once

#include <cstdint>
#include <string>

#include "config/text.h"

constexpr size_t FieldTextLimit = 255;

// Cut to width characters when longer (nothing for a width of 0 or less),
// otherwise padded with blanks to width: in front for right alignment,
// behind for left. A width beyond the limit pads only up to the limit.
std::string AlignText(const std::string& text, bool alignRight, int32_t width);
// The same padding, but a longer text stays whole.
std::string PadText(const std::string& text, bool alignRight, int32_t width);
// AlignText and PadText appended to out; the text as its first length
// characters at text, or as a string.
void AppendAligned(std::string& out, const char* text, size_t length,
                   bool alignRight, int32_t width);
void AppendPadded(std::string& out, const char* text, size_t length,
                  bool alignRight, int32_t width);
inline void AppendAligned(std::string& out, const std::string& text, bool alignRight,
                          int32_t width) {
  AppendAligned(out, text.data(), text.size(), alignRight, width);
}
inline void AppendPadded(std::string& out, const std::string& text, bool alignRight,
                         int32_t width) {
  AppendPadded(out, text.data(), text.size(), alignRight, width);
}
// AppendAligned of the text that out holds from start on, made in place:
// for a field whose text is written straight onto the line.
void AlignAppended(std::string& out, size_t start, bool alignRight, int32_t width);
// Blanks in front up to width characters.
std::string PadLeft(const std::string& text, size_t width);
// Blanks behind up to width characters.
std::string PadRight(const std::string& text, size_t width);
