#include "template/field_layout.h"

#include <algorithm>

namespace {

size_t PadWidth(int32_t width) {
  if (width <= 0) return 0;
  return std::min(static_cast<size_t>(width), FieldTextLimit);
}

std::string Limited(const std::string& text) {
  return text.size() > FieldTextLimit ? text.substr(0, FieldTextLimit) : text;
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

std::string PadText(const std::string& text, bool alignRight, int32_t width) {
  const size_t w = PadWidth(width);
  return Limited(alignRight ? PadLeft(text, w) : PadRight(text, w));
}

std::string AlignText(const std::string& text, bool alignRight, int32_t width) {
  if (width <= 0) return std::string();
  if (text.size() > static_cast<size_t>(width)) return Limited(text.substr(0, width));
  return PadText(text, alignRight, width);
}

