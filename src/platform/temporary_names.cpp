#include "platform/temporary_names.h"

namespace {
const std::string Prefix = "vnt";
const std::string Suffix = ".tmp";
// Digits of the largest process id or counter that a name may carry.
constexpr size_t MaxDigits = 10;

// A decimal number at text[at], as TemporaryFileName writes one: digits,
// no leading zero; at moves past it.
bool ReadNumber(const std::string& text, size_t& at, unsigned long long& value) {
  const size_t start = at;
  value = 0;
  while (at < text.size() && text[at] >= '0' && text[at] <= '9' && at - start < MaxDigits)
    value = value * 10 + static_cast<unsigned>(text[at++] - '0');
  return at > start;
}
}  // namespace

std::string TemporaryFileName(const std::string& machine, unsigned long processId, unsigned counter) {
  return Prefix + std::to_string(processId) + "-" + std::to_string(counter) + "-" + machine + Suffix;
}

unsigned long ProcessOfTemporaryName(const std::string& name, const std::string& machine) {
  if (machine.empty() || machine == UnknownMachine || name.compare(0, Prefix.size(), Prefix) != 0)
    return 0;
  size_t at = Prefix.size();
  unsigned long long id = 0, counter = 0;
  if (!ReadNumber(name, at, id) || at >= name.size() || name[at++] != '-' ||
      !ReadNumber(name, at, counter) || id == 0 || counter > 0xFFFFFFFFull)
    return 0;
  // Only the exact spelling: no leading zeros, nothing before or after.
  if (TemporaryFileName(machine, static_cast<unsigned long>(id), static_cast<unsigned>(counter)) != name)
    return 0;
  return static_cast<unsigned long>(id);
}

std::string MachinePartOf(const std::string& text) {
  static const char Hex[] = "0123456789abcdef";
  std::string part;
  for (const char c : text) {
    if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) {
      part += c;
    } else {
      const unsigned char byte = static_cast<unsigned char>(c);
      part += '_';
      part += Hex[byte >> 4];
      part += Hex[byte & 15];
    }
  }
  return part;
}
