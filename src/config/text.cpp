/*
 * Upper-cases, trims, cuts, parses and formats texts for the rest of the program. The parsers
 * differ in strictness: ReadNumber turns bad input into 0, while ParsePlainDecimal reports it and
 * leaves its result alone. FormatNumber, FormatNumber64 and NumberTextBefore produce grouped
 * sizes; the first two share Finish, and the last builds the text of FormatNumber64 from its last
 * character back. The functions keep no state between calls.
 */
#include "config/text.h"

#include <cstdint>
#include <cstring>

#include "config/paths.h"


std::string UpCaseText(std::string s) {
  UpCaseInPlace(s);
  return s;
}

// Eight bytes at a time (a letter's bit 0x20 cleared), the last eight of a
// longer text overlapping the word before: the scan upper-cases every
// name of a lower-case outbound.
void UpCaseInPlace(std::string& s) {
  const size_t size = s.size();
  if (size < 8) {
    for (char& c : s)
      if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return;
  }
  uint64_t word;
  for (size_t i = 0; i + 8 <= size; i += 8) {
    std::memcpy(&word, &s[i], 8);
    // Each marked top bit, 0x80, moved down two places is 0x20, the bit in which the cases differ:
    // 'a' 0x61 becomes 'A' 0x41.
    word ^= LowerCaseLetterBits(word) >> 2;
    std::memcpy(&s[i], &word, 8);
  }
  // Bytes the loop has already changed are capitals now and are not marked again, so the overlap
  // cannot flip them back. With 11 bytes the loop does 0 to 7 and this step 3 to 10.
  std::memcpy(&word, &s[size - 8], 8);
  word ^= LowerCaseLetterBits(word) >> 2;
  std::memcpy(&s[size - 8], &word, 8);
}

// Only blanks are trimmed; a tab stops the search unless TabsToSpaces ran first.
std::string TrimLeftText(const std::string& s) {
  const size_t first = s.find_first_not_of(' ');
  return first == std::string::npos ? std::string() : s.substr(first);
}

std::string TrimRightText(const std::string& s) {
  const size_t last = s.find_last_not_of(' ');
  return last == std::string::npos ? std::string() : s.substr(0, last + 1);
}

std::string StripComment(const std::string& s) {
  const size_t semicolon = s.find(';');
  return semicolon == std::string::npos ? s : s.substr(0, semicolon);
}

std::string TabsToSpaces(const std::string& s) {
  std::string r = s;
  for (char& c : r)
    if (c == '\t') c = ' ';
  return r;
}

std::string CutText(const std::string& s, size_t limit) {
  return s.size() > limit ? s.substr(0, limit) : s;
}

int32_t ReadNumber(const std::string& text) {
  size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }
  if (i < text.size() && text[i] == '$') {
    ++i;
    // Eight hex digits fill 32 bits, so a ninth would overflow. "$FFFFFFFF" passes and comes out
    // as -1.
    if (i == text.size() || text.size() - i > 8) return 0;
    uint32_t value = 0;
    for (; i < text.size(); ++i) {
      const int digit = HexDigitValue(text[i]);
      if (digit < 0) return 0;
      value = value * 16 + static_cast<uint32_t>(digit);
    }
    const uint32_t signedValue = negative ? 0u - value : value;
    return static_cast<int32_t>(signedValue);
  }
  if (i == text.size()) return 0;
  int64_t value = 0;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (c < '0' || c > '9') return 0;
    value = value * 10 + (c - '0');
    // Tested after each digit, so a long text is refused before value can outgrow 64 bits.
    if (value > 2147483647) return 0;
  }
  return static_cast<int32_t>(negative ? -value : value);
}

std::string DecimalText(uint32_t n) { return std::to_string(n); }

void AppendDecimal(std::string& out, uint64_t n) {
  // The largest unsigned 64-bit value, 18446744073709551615, has exactly 20 digits.
  char digits[20];
  char* first = digits + sizeof digits;
  do {
    *--first = static_cast<char>('0' + n % 10);
    n /= 10;
  } while (n != 0);
  out.append(first, digits + sizeof digits - first);
}

std::string GroupDigits(const std::string& digits, const std::string& separator) {
  if (digits.size() < 3) return digits;
  std::string r;
  const size_t n = digits.size();
  for (size_t i = 0; i < n; ++i) {
    const size_t fromRight = n - i;  // 1 for the last digit
    // For "1234567" this holds at i = 1 and i = 4, giving 1, 234 and 567; i > 0 keeps a separator
    // from leading "123456".
    if (i > 0 && fromRight % 3 == 0) r += separator;
    r += digits[i];
  }
  return r;
}

namespace {
std::string Finish(std::string digits, tNumberUnit unit,
                   const std::string& separator, int64_t hundredths) {
  if (!separator.empty()) digits = GroupDigits(digits, separator);
  // Only megabytes carry a fraction, added after grouping so that its digits are not counted in.
  if (unit == nfMegabytes) digits += "," + TwoDigitText(hundredths);
  return digits;
}
}  // namespace

std::string FormatNumber(tNumberUnit unit, const std::string& separator,
                         int32_t n) {
  const int64_t count = n;
  int64_t k = count / 1024;
  // The remainder in tenths: 1536 bytes leave 512, 5120 / 1024 is 5, and k goes from 1 to 2.
  if ((count % 1024) * 10 / 1024 >= 5) ++k;  // kilobytes rounded half up
  switch (unit) {
    case nfBytes:
      return Finish(DecimalText(static_cast<uint32_t>(n)), unit, separator, 0);
    case nfKilobytes:
      return Finish(DecimalText(static_cast<uint32_t>(k)), unit, separator, 0);
    case nfMegabytes:
    default:
      // Taken from the rounded kilobytes: k = 1536 gives 1 and 512 * 100 / 1024 = 50, written
      // "1,50".
      return Finish(DecimalText(static_cast<uint32_t>(k / 1024)), unit,
                    separator, (k % 1024) * 100 / 1024);
  }
}

std::string FormatNumber64(tNumberUnit unit, const std::string& separator,
                           int64_t n) {
  switch (unit) {
    case nfBytes:
      return Finish(std::to_string(n), unit, separator, 0);
    case nfKilobytes:
      // Cuts where FormatNumber rounds: 1536 bytes are 1 here and 2 there.
      return Finish(std::to_string(n / 1024), unit, separator, 0);
    case nfMegabytes:
    default: {
      const int64_t v = n / 1048576;
      return Finish(std::to_string(v), unit, separator,
                    (n - v * 1048576) * 100 / 1048576);
    }
  }
}

namespace {
// FormatNumber64's text of n >= 0 with the separator (when grouped),
// written backwards to end on; where it starts.
char* NumberBefore(char* end, tNumberUnit unit, bool grouped, char separator, uint64_t n) {
  char* p = end;
  uint64_t whole = n;
  if (unit == nfKilobytes) {
    whole = n / 1024;
  } else if (unit != nfBytes) {
    whole = n / 1048576;
    const uint64_t hundredths = (n - whole * 1048576) * 100 / 1048576;
    *--p = static_cast<char>('0' + hundredths % 10);
    *--p = static_cast<char>('0' + hundredths / 10);
    *--p = ',';
  }
  unsigned digits = 0;
  do {
    // Tested before a digit is stored, so a separator appears only when another digit follows to
    // its left.
    if (grouped && digits != 0 && digits % 3 == 0) *--p = separator;
    *--p = static_cast<char>('0' + whole % 10);
    whole /= 10;
    ++digits;
  } while (whole != 0);
  return p;
}
}  // namespace

char* NumberTextBefore(char* end, tNumberUnit unit, const std::string& separator,
                       int64_t n) {
  // Null sends AppendNumber64 to FormatNumber64 for the cases not built here.
  if (n < 0 || separator.size() > 1) return nullptr;
  return NumberBefore(end, unit, !separator.empty(), separator.empty() ? 0 : separator[0],
                      static_cast<uint64_t>(n));
}

std::string SplitExtension(const std::string& name, std::string& base) {
  // Stops at index 1, so a dot in front is part of the base: ".profile" has no extension.
  for (size_t i = name.size(); i-- > 1;) {
    if (IsDelimiter(name[i])) break;
    if (name[i] == '.') {
      // base is written before name is read again, so the two must be different strings.
      base = name.substr(0, i);
      return name.substr(i);
    }
  }
  base = name;
  return std::string();
}

std::string ExtensionOf(const std::string& name, std::string& base) {
  const std::string extension = SplitExtension(name, base);
  return extension.empty() ? extension : extension.substr(1);
}

bool ParsePlainDecimal(const std::string& text, int32_t& value) {
  // Longer than "-2147483648" cannot be plain; this also keeps the
  // accumulation below far from overflow.
  if (text.empty() || text.size() > 11) return false;
  size_t i = 0;
  const bool negative = text[0] == '-';
  if (negative) i = 1;
  if (i == text.size()) return false;
  // Refuses "-0" and "007" but lets "0" itself through.
  if (text[i] == '0' && (negative || text.size() > i + 1)) return false;
  int64_t magnitude = 0;
  for (; i < text.size(); ++i) {
    if (text[i] < '0' || text[i] > '9') return false;
    magnitude = magnitude * 10 + (text[i] - '0');
  }
  const int64_t signedValue = negative ? -magnitude : magnitude;
  if (signedValue < INT32_MIN || signedValue > INT32_MAX) return false;
  value = static_cast<int32_t>(signedValue);
  return true;
}

std::string TwoDigitText(int64_t n) {
  const std::string digits = std::to_string(n);
  return digits.size() == 2 ? digits : "0" + digits;
}

void AppendTwoDigits(std::string& out, int64_t n) {
  if (n < 0 || n > 99) {
    out += TwoDigitText(n);  // more than two characters
    return;
  }
  out += static_cast<char>('0' + n / 10);
  out += static_cast<char>('0' + n % 10);
}

// Both cases of a letter have the same value: 'z' and 'Z' are 35.
int Base36DigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'Z') return c - 'A' + 10;
  if (c >= 'a' && c <= 'z') return c - 'a' + 10;
  return -1;
}
