#include "template/field_layout.h"

#include <algorithm>
#include <cstring>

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

void AppendPadded(std::string& out, const char* text, size_t length,
                  bool alignRight, int32_t width) {
  const size_t w = PadWidth(width);
  // Blanks only where the text is shorter than the width, which is itself
  // within the limit; a text at least that long is cut to the limit.
  if (length >= w) {
    out.append(text, std::min(length, FieldTextLimit));
    return;
  }
  // The field is put together first and appended at once: one append
  // per field of every report line.
  char field[FieldTextLimit];
  const size_t blanks = w - length;
  char* const textAt = alignRight ? field + blanks : field;
  std::memset(alignRight ? field : field + length, ' ', blanks);
  std::memcpy(textAt, text, length);
  out.append(field, w);
}

void AppendAligned(std::string& out, const char* text, size_t length,
                   bool alignRight, int32_t width) {
  if (width <= 0) return;
  if (length > static_cast<size_t>(width)) {
    out.append(text, std::min(static_cast<size_t>(width), FieldTextLimit));
    return;
  }
  AppendPadded(out, text, length, alignRight, width);
}

void AlignAppended(std::string& out, size_t start, bool alignRight, int32_t width) {
  const size_t length = out.size() - start;
  if (width <= 0) {
    out.resize(start);
    return;
  }
  const size_t w = PadWidth(width);
  if (length > static_cast<size_t>(width) || length >= w) {
    out.resize(start + std::min(length, w));
    return;
  }
  if (alignRight) {
    out.insert(start, w - length, ' ');
  } else {
    out.append(w - length, ' ');
  }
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
