// The text of the report line being made, in room of its own: the fields
// of every line append to it without allocating. It takes the few
// std::string operations that the field handlers use, under their names.
//
// A report line keeps at most 255 characters and a field adds at most 255
// of its own before both are cut, so the room holds everything that can be
// kept; what would go beyond the room is dropped.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <string>

class tLineText {
 public:
  static constexpr size_t Room = 1024;

  size_t size() const { return Length; }
  bool empty() const { return Length == 0; }
  const char* data() const { return Text; }
  char operator[](size_t index) const { return Text[index]; }
  std::string str() const { return std::string(Text, Length); }

  void clear() { Length = 0; }
  // Keeps the first length characters (all of them when there are fewer).
  void CutTo(size_t length) { Length = std::min(Length, length); }

  void append(const char* text, size_t length) {
    const size_t n = std::min(length, Room - Length);
    std::memcpy(Text + Length, text, n);
    Length += n;
  }
  void append(size_t count, char c) {
    // The padding of a field is short: a fixed stretch is filled at once,
    // whatever lies after the text being no part of it.
    if (count <= ShortFill && Room - Length >= ShortFill) {
      std::memset(Text + Length, c, ShortFill);
      Length += count;
      return;
    }
    const size_t n = std::min(count, Room - Length);
    std::memset(Text + Length, c, n);
    Length += n;
  }
  // count characters c in front of the character at index.
  void insert(size_t index, size_t count, char c) {
    const size_t n = std::min(count, Room - Length);
    std::memmove(Text + index + n, Text + index, Length - index);
    std::memset(Text + index, c, n);
    Length += n;
  }
  tLineText& operator+=(char c) {
    if (Length < Room) Text[Length++] = c;
    return *this;
  }
  tLineText& operator+=(const std::string& text) {
    append(text.data(), text.size());
    return *this;
  }
  tLineText& operator+=(const char* text) {
    append(text, std::strlen(text));
    return *this;
  }

 private:
  static constexpr size_t ShortFill = 32;
  char Text[Room];
  size_t Length = 0;
};
