#include "outbound/flow_files_expected.h"

#include <cstring>
#include <vector>

#include "platform/platform.h"

namespace {

char UpCase(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// Not HexDigitValue: this test runs on the platform's threads too, and that
// one sets the process-wide DigitError.
bool IsHexDigit(char c) {
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}

// NNNNnnnn. and three letters.
bool IsHexNameWithExtension(const std::string& name) {
  if (name.size() != 12 || name[8] != '.') return false;
  for (size_t i = 0; i < 8; ++i)
    if (!IsHexDigit(name[i])) return false;
  return true;
}

}  // namespace

bool IsExpectedFlowFile(const tDirEntry& entry) {
  const std::string& name = entry.Name;
  if ((entry.Attr & faDirectory) != 0 || entry.Size <= 0 || !IsHexNameWithExtension(name)) return false;
  const char flavour = UpCase(name[9]);
  return flavour != 0 && std::strchr("CDFHIR", flavour) != nullptr && UpCase(name[10]) == 'L' &&
         UpCase(name[11]) == 'O';
}

bool IsExpectedPointDirectory(const tDirEntry& entry) {
  const std::string& name = entry.Name;
  return (entry.Attr & faDirectory) != 0 && IsHexNameWithExtension(name) && UpCase(name[9]) == 'P' &&
         UpCase(name[10]) == 'N' && UpCase(name[11]) == 'T';
}

tFlowFilesExpected::tFlowFilesExpected(const std::string& dir, const tDirListing& listing) {
  std::vector<tExpectedEntry> entries;
  for (const tDirEntry& entry : listing) {
    if (IsExpectedFlowFile(entry)) entries.push_back({entry.Name, false});
    else if (IsExpectedPointDirectory(entry)) entries.push_back({entry.Name, true});
  }
  Platform().ExpectReads(dir, entries, IsExpectedFlowFile);
}

tFlowFilesExpected::~tFlowFilesExpected() { Platform().EndExpectedReads(); }
