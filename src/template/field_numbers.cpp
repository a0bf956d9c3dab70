/*
 * Writes numbers and addresses by way of small buffers filled from the end, because dividing by
 * ten gives the lowest digit first. DigitsBefore does not check for room, so each caller's buffer
 * must fit its largest number.
 */
#include "template/field_numbers.h"

#include "config/text.h"

namespace {
// The digits of n written backwards from end; the first digit's place.
char* DigitsBefore(char* end, uint64_t n) {
  // The test comes last so that 0 still gives one digit.
  do {
    *--end = static_cast<char>('0' + n % 10);
    n /= 10;
  } while (n != 0);
  return end;
}
}  // namespace

void AppendDecimal(std::string& out, uint64_t n) {
  char digits[20];
  const char* first = DigitsBefore(digits + sizeof digits, n);
  out.append(first, digits + sizeof digits - first);
}

void AppendTwoDigits(std::string& out, int64_t n) {
  if (n < 0 || n > 99) {
    out += TwoDigitText(n);  // more than two characters
    return;
  }
  out += static_cast<char>('0' + n / 10);
  out += static_cast<char>('0' + n % 10);
}

tAddressText::tAddressText(const tAddress& address) {
  AddDecimal(address.Zone);
  Add(':');
  AddDecimal(address.Net);
  Add('/');
  AddDecimal(address.Node);
  Add('.');
  AddDecimal(address.Point);
}

void tAddressText::AddDecimal(uint16_t n) {
  // Five digits are enough for 65535, the largest uint16_t.
  char digits[5];
  const char* first = DigitsBefore(digits + sizeof digits, n);
  while (first != digits + sizeof digits) Add(*first++);
}
