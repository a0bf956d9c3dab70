#include "report/message_number.h"

#include <vector>

#include "config/text.h"
#include "platform/platform.h"

namespace {

// A name's number: leading blanks and a sign allowed, then decimal digits
// to the end; anything else, or a value beyond 32 bits, counts as 0.
int64_t NumberOfName(const std::string& base) {
  size_t i = base.find_first_not_of(' ');
  if (i == std::string::npos) return 0;
  bool negative = false;
  if (base[i] == '+' || base[i] == '-') negative = base[i++] == '-';
  if (i == base.size()) return 0;
  int64_t value = 0;
  for (; i < base.size(); ++i) {
    if (base[i] < '0' || base[i] > '9') return 0;
    value = value * 10 + (base[i] - '0');
    if (value > 0x7FFFFFFF) return 0;
  }
  return negative ? -value : value;
}

// Tossers and editors on a "/" host look only for lower-case *.msg; the
// listing matches either case.
const char* MessageExtension() { return Platform().Delimiter() == '/' ? ".msg" : ".MSG"; }

}  // namespace

uint32_t NextMessageNumber(const std::string& directory) {
  int64_t next = FirstMessageNumber;
  std::vector<tFoundEntry> entries;
  Platform().ListEntries(directory + Platform().Delimiter() + "*.MSG", entries);
  for (const tFoundEntry& entry : entries) {
    if (entry.Attr & (faDirectory | faHidden | faSysFile | faVolumeId)) continue;
    std::string base;
    SplitExtension(entry.Name, base);
    const int64_t number = NumberOfName(base);
    if (number >= next) next = number + 1;
  }
  return uint32_t(next);
}

std::string MessageFileName(const std::string& directory, uint32_t number) {
  return directory + Platform().Delimiter() + DecimalText(number) + MessageExtension();
}
