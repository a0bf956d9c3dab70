// Text and number helpers shared by every subsystem. Single-byte texts;
// upper-casing and digit tests look at ASCII only.
#pragma once

#include <cstdint>
#include <string>

// Taken by value: a temporary text is upper-cased where it is.
std::string UpCaseText(std::string s);
void UpCaseInPlace(std::string& s);
// Whether s holds a letter from a to z.
bool HasLowerCaseLetter(const std::string& s);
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
// FormatNumber64(unit, separator, n) onto the end of out, built in place
// for the report's fields.
void AppendNumber64(std::string& out, tNumberUnit unit, const std::string& separator,
                    int64_t n);
// The same text written backwards to end on, where it starts, for n >= 0
// and a separator of at most one character; null for any other, whose
// text FormatNumber64 gives. It takes at most NumberTextRoom characters.
constexpr size_t NumberTextRoom = 32;  // 19 digits, 6 separators and ",99"
char* NumberTextBefore(char* end, tNumberUnit unit, const std::string& separator,
                       int64_t n);

// The extension including its dot; base is the text before the dot.
std::string SplitExtension(const std::string& name, std::string& base);
// The same without the dot.
std::string ExtensionOf(const std::string& name, std::string& base);

// The value of a digit, -1 for a character that is none. Inline: the scan
// reads eight hex digits of nearly every name.
inline int HexDigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}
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
