// Text and number helpers shared by every subsystem. Single-byte texts;
// upper-casing and digit tests look at ASCII only.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

// Taken by value: a temporary text is upper-cased where it is.
std::string UpCaseText(std::string s);
void UpCaseInPlace(std::string& s);
// The top bit of every byte of word that is a letter from a to z: its low
// seven bits lie from 'a' to 'z' and its top bit is clear; no byte's sum
// carries into the next.
inline uint64_t LowerCaseLetterBits(uint64_t word) {
  constexpr uint64_t eachByte = 0x0101010101010101ull;
  const uint64_t low7 = word & (0x7F * eachByte);
  const uint64_t fromA = low7 + (0x80 - 'a') * eachByte;
  const uint64_t pastZ = low7 + (0x80 - 'z' - 1) * eachByte;
  return (fromA ^ pastZ) & ~word & (0x80 * eachByte);
}

// Nonzero when a byte of word is c (only whether it is zero tells).
inline uint64_t WordHoldsByte(uint64_t word, char c) {
  constexpr uint64_t eachByte = 0x0101010101010101ull;
  const uint64_t v = word ^ (eachByte * static_cast<unsigned char>(c));
  return (v - eachByte) & ~v & (0x80 * eachByte);
}

// Whether s holds a letter from a to z. Eight bytes at a time, the last
// eight of a longer text overlapping the word before; inline: the scan
// asks this of every name it lists.
inline bool HasLowerCaseLetter(std::string_view s) {
  const size_t size = s.size();
  if (size < 8) {
    for (char c : s)
      if (c >= 'a' && c <= 'z') return true;
    return false;
  }
  uint64_t word;
  for (size_t i = 0; i + 8 <= size; i += 8) {
    std::memcpy(&word, s.data() + i, 8);
    if (LowerCaseLetterBits(word) != 0) return true;
  }
  std::memcpy(&word, s.data() + size - 8, 8);
  return LowerCaseLetterBits(word) != 0;
}
std::string TrimLeftText(const std::string& s);
std::string TrimRightText(const std::string& s);
std::string StripComment(const std::string& s);
std::string TabsToSpaces(const std::string& s);

// A signed 32-bit whole number; 0 when the text is not one.
int32_t ReadNumber(const std::string& text);
// n as an unsigned 32-bit number in decimal.
std::string DecimalText(uint32_t n);
// The digits of n onto the end of out, as std::to_string writes them.
void AppendDecimal(std::string& out, uint64_t n);

enum tNumberUnit { nfBytes, nfKilobytes, nfMegabytes };
std::string FormatNumber(tNumberUnit unit, const std::string& separator,
                         int32_t n);
std::string FormatNumber64(tNumberUnit unit, const std::string& separator,
                           int64_t n);
std::string GroupDigits(const std::string& digits, const std::string& separator);
// The text of FormatNumber64(unit, separator, n) written backwards to end
// on, where it starts, for n >= 0 and a separator of at most one
// character; null for any other. It takes at most NumberTextRoom
// characters.
constexpr size_t NumberTextRoom = 32;  // 19 digits, 6 separators and ",99"
char* NumberTextBefore(char* end, tNumberUnit unit, const std::string& separator,
                       int64_t n);
// FormatNumber64(unit, separator, n) onto the end of out (a string or the
// report's line), built in place.
template <class tText>
void AppendNumber64(tText& out, tNumberUnit unit, const std::string& separator, int64_t n) {
  char text[NumberTextRoom];
  char* const end = text + sizeof text;
  const char* const first = NumberTextBefore(end, unit, separator, n);
  if (first == nullptr) {
    out += FormatNumber64(unit, separator, n);
    return;
  }
  out.append(first, static_cast<size_t>(end - first));
}

// The extension including its dot; base is the text before the dot.
std::string SplitExtension(const std::string& name, std::string& base);
// The same without the dot.
std::string ExtensionOf(const std::string& name, std::string& base);

// The values of the hex digits by byte, -1 for the other bytes.
struct tHexDigitTable {
  int8_t Values[256];
  constexpr tHexDigitTable() : Values() {
    for (int c = 0; c < 256; ++c) {
      Values[c] = -1;
      if (c >= '0' && c <= '9') Values[c] = static_cast<int8_t>(c - '0');
      if (c >= 'A' && c <= 'F') Values[c] = static_cast<int8_t>(c - 'A' + 10);
      if (c >= 'a' && c <= 'f') Values[c] = static_cast<int8_t>(c - 'a' + 10);
    }
  }
};
inline constexpr tHexDigitTable HexDigitTable;

// The value of a digit, -1 for a character that is none. Inline, read from
// a table: the scan reads eight hex digits of nearly every name.
inline int HexDigitValue(char c) { return HexDigitTable.Values[static_cast<unsigned char>(c)]; }
int Base36DigitValue(char c);

// True when text is exactly the decimal text of a signed 32-bit value:
// an optional minus, no plus, no leading zeros, no spaces.
bool ParsePlainDecimal(const std::string& text, int32_t& value);

// The decimal text of n with a "0" in front when it is not two characters.
std::string TwoDigitText(int64_t n);
// TwoDigitText(n) onto the end of out.
void AppendTwoDigits(std::string& out, int64_t n);

// Text cut to at most limit characters.
std::string CutText(const std::string& s, size_t limit);
