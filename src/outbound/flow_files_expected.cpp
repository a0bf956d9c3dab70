#include "outbound/flow_files_expected.h"

#include <cstring>
#include <vector>

#include "config/text.h"
#include "platform/platform.h"

namespace {

char UpCase(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

bool IsHexDigit(char c) {
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}

}  // namespace

bool IsExpectedFlowFile(const tDirEntry& entry) {
  const std::string& name = entry.Name;
  if ((entry.Attr & faDirectory) != 0 || entry.Size <= 0 || name.size() != 12 || name[8] != '.') return false;
  for (size_t i = 0; i < 8; ++i)
    if (!IsHexDigit(name[i])) return false;
  const char flavour = UpCase(name[9]);
  return flavour != 0 && std::strchr("CDFHIR", flavour) != nullptr && UpCase(name[10]) == 'L' &&
         UpCase(name[11]) == 'O';
}

tFlowFilesExpected::tFlowFilesExpected(const std::string& dir, const tDirListing& listing) {
  std::vector<std::string> names;
  for (const tDirEntry& entry : listing)
    if (IsExpectedFlowFile(entry)) names.push_back(entry.Name);
  Platform().ExpectReads(dir, names);
}

tFlowFilesExpected::~tFlowFilesExpected() { Platform().EndExpectedReads(); }
