// Numbers and addresses written straight onto the end of a field's text,
// each exactly as its text function in config/ writes it, without a
// temporary text per part: the report repeats them for every queue entry.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "config/address.h"

// DecimalText, std::to_string of an unsigned number.
void AppendDecimal(std::string& out, uint64_t n);
// TwoDigitText.
void AppendTwoDigits(std::string& out, int64_t n);

// AddressText (zone:net/node.point), made in place.
class tAddressText {
 public:
  explicit tAddressText(const tAddress& address);
  const char* Data() const { return Chars; }
  size_t Size() const { return Length; }

 private:
  void Add(char c) { Chars[Length++] = c; }
  void AddDecimal(uint16_t n);
  char Chars[24];  // "65535:65535/65535.65535" at most
  size_t Length = 0;
};
