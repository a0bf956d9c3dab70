/*
 * Orders, prints and parses four-part addresses. All printing goes through AddressTextBefore,
 * which fills a buffer from its end towards its start; AppendAddressText supplies that buffer and
 * AddressText wraps the result in a new string. Parsing is independent of it and insists on all
 * three separators.
 */
#include "config/address.h"

#include "config/text.h"

bool AddressBefore(const tAddress& a, const tAddress& b) {
  if (a.Zone != b.Zone) return a.Zone < b.Zone;
  if (a.Net != b.Net) return a.Net < b.Net;
  if (a.Node != b.Node) return a.Node < b.Node;
  return a.Point < b.Point;
}

std::string AddressText(const tAddress& a) {
  std::string text;
  AppendAddressText(text, a);
  return text;
}

namespace {

// Writes the decimal digits of n to end on, backwards; where they start.
// Two digits at a time: the report writes an address per queue entry.
char* DigitsBefore(char* end, uint16_t n) {
  static const char Pairs[] =
      "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
      "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
      "8081828384858687888990919293949596979899";
  unsigned value = n;
  // 5020 first writes "20" and leaves 50, which the branch below writes in front of it. 105 writes
  // "05" and leaves 1, so inner zeros are kept.
  while (value >= 100) {
    const unsigned pair = value % 100 * 2;
    value /= 100;
    *--end = Pairs[pair + 1];
    *--end = Pairs[pair];
  }
  if (value >= 10) {
    *--end = Pairs[value * 2 + 1];
    *--end = Pairs[value * 2];
  } else {
    *--end = static_cast<char>('0' + value);
  }
  return end;
}

}  // namespace

// Built backwards in place and appended at once: the report writes one per
// queue entry.
void AppendAddressText(std::string& out, const tAddress& a) {
  // The room is exactly the longest text with no terminating 0, so the length must go along with
  // the pointer.
  char text[AddressTextRoom];
  char* const end = text + sizeof text;
  const char* const p = AddressTextBefore(end, a);
  out.append(p, static_cast<size_t>(end - p));
}

char* AddressTextBefore(char* end, const tAddress& a) {
  char* p = DigitsBefore(end, a.Point);
  *--p = '.';
  p = DigitsBefore(p, a.Node);
  *--p = '/';
  p = DigitsBefore(p, a.Net);
  *--p = ':';
  return DigitsBefore(p, a.Zone);
}

void ClearAddress(tAddress& a) { a = tAddress(); }

bool ParseAddress(const std::string& text, tAddress& a) {
  if (text.empty()) return false;
  // From here on a refused text leaves a zero address, while an empty text has left the old one
  // alone.
  ClearAddress(a);
  const size_t colon = text.find(':');
  if (colon == std::string::npos || colon + 1 == text.size()) return false;
  const size_t slash = text.find('/', colon + 1);
  if (slash == std::string::npos) return false;
  // The point is mandatory: "2:5020/100.0" splits into 2, 5020, 100 and 0, but "2:5020/100" is
  // refused.
  const size_t dot = text.find('.', slash + 1);
  if (dot == std::string::npos) return false;
  a.Zone = static_cast<uint16_t>(ReadNumber(text.substr(0, colon)));
  a.Net = static_cast<uint16_t>(ReadNumber(text.substr(colon + 1, slash - colon - 1)));
  a.Node = static_cast<uint16_t>(ReadNumber(text.substr(slash + 1, dot - slash - 1)));
  a.Point = static_cast<uint16_t>(ReadNumber(text.substr(dot + 1)));
  return true;
}
