#include "platform/temporary_names.h"

namespace {
const std::string Prefix = "vnt";
const std::string Suffix = ".tmp";
// Digits of the largest process id that a name may carry.
constexpr size_t MaxIdDigits = 10;
}  // namespace

std::string TemporaryFileName(unsigned long processId, unsigned counter) {
  return Prefix + std::to_string(processId) + "-" + std::to_string(counter) + Suffix;
}

unsigned long ProcessOfTemporaryName(const std::string& name) {
  if (name.size() <= Prefix.size() + Suffix.size() || name.compare(0, Prefix.size(), Prefix) != 0 ||
      name.compare(name.size() - Suffix.size(), Suffix.size(), Suffix) != 0)
    return 0;
  const std::string middle = name.substr(Prefix.size(), name.size() - Prefix.size() - Suffix.size());
  const size_t dash = middle.find('-');
  if (dash == 0 || dash == std::string::npos || dash > MaxIdDigits || dash + 1 == middle.size())
    return 0;
  unsigned long id = 0;
  for (size_t i = 0; i < middle.size(); ++i) {
    if (i == dash) continue;
    if (middle[i] < '0' || middle[i] > '9') return 0;
    if (i < dash) id = id * 10 + static_cast<unsigned long>(middle[i] - '0');
  }
  return id;
}
