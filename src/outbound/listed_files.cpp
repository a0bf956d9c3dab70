#include "outbound/listed_files.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "config/paths.h"
#include "config/text.h"
#include "outbound/scanner.h"

namespace {

// dir (ending in a delimiter) is the directory part of path, up to and
// including its last delimiter; either delimiter counts, letter case does.
bool DirectoryPartIs(const std::string& path, size_t nameStart, const std::string& dir) {
  if (nameStart != dir.size()) return false;
  if (std::memcmp(path.data(), dir.data(), nameStart) == 0) return true;
  for (size_t i = 0; i < nameStart; ++i) {
    if (path[i] == dir[i]) continue;
    if (!(IsDelimiter(path[i]) && IsDelimiter(dir[i]))) return false;
  }
  return true;
}

// Where the last component of path starts: after its last delimiter. The
// name is skipped eight bytes at a time while none of them is one.
size_t NameStartOf(const std::string& path) {
  const char* const text = path.data();
  size_t start = path.size();
  for (uint64_t word = 0; start >= 8; start -= 8) {
    std::memcpy(&word, text + start - 8, 8);
    if (WordHoldsByte(word, '/') | WordHoldsByte(word, '\\')) break;
  }
  while (start > 0 && !IsDelimiter(text[start - 1])) --start;
  return start;
}

}  // namespace

// The words of a line's text, the last eight bytes of a longer text
// overlapping the word before, each mixed in by a multiplication; the
// lines of a flow file mostly share a long directory part, which every
// word after it spreads over the hash.
size_t tLineTextHash::operator()(const std::string& text) const {
  constexpr uint64_t mix = 0x9E3779B97F4A7C15ull;
  const size_t size = text.size();
  uint64_t hash = size * mix;
  uint64_t word = 0;
  if (size < 8) {
    std::memcpy(&word, text.data(), size);
    hash = (hash ^ word) * mix;
  } else {
    for (size_t i = 0; i + 8 <= size; i += 8) {
      std::memcpy(&word, text.data() + i, 8);
      hash = (hash ^ word) * mix;
    }
    std::memcpy(&word, text.data() + size - 8, 8);
    hash = (hash ^ word) * mix;
  }
  return static_cast<size_t>(hash ^ (hash >> 29));
}

tHeldListing::tHeldListing(const std::string& dir, const std::vector<tFoundEntry>& entries,
                           bool inNodeDirectory, int scanDepth)
    : Directory(dir), Entries(entries) {
  ListedNameShapes(entries, inNodeDirectory, scanDepth, Shapes);
  ScannerState().HeldListings.push_back(this);
}

tHeldListing::~tHeldListing() {
  std::vector<tHeldListing*>& held = ScannerState().HeldListings;
  const auto self = std::find(held.begin(), held.end(), this);
  if (self != held.end()) held.erase(self);
}

size_t tHeldListing::Find(std::string_view name) {
  return Index.Find(name, Entries.size(),
                    [this](size_t i) -> std::string_view { return Entries[i].Name; });
}

const tFoundEntry* LookUpListedFile(const std::string& line, tNameClass& lineShape) {
  tScannerState& state = ScannerState();
  const size_t nameStart = NameStartOf(line);
  const size_t nameSize = line.size() - nameStart;
  const bool wildcards = std::memchr(line.data() + nameStart, '*', nameSize) != nullptr ||
                         std::memchr(line.data() + nameStart, '?', nameSize) != nullptr;
  // A path longer than the system takes is left to the system, which finds
  // nothing by it, whatever the listing holds.
  if (!wildcards && nameSize > 0 && line.size() <= Platform().LongestPath()) {
    const std::string_view name = std::string_view(line).substr(nameStart);
    for (auto held = state.HeldListings.rbegin(); held != state.HeldListings.rend(); ++held) {
      if (!DirectoryPartIs(line, nameStart, (*held)->Dir())) continue;
      // A name that the listing lacks (filtered out, or made since) is
      // asked of the system.
      const size_t place = (*held)->Find(name);
      if (place == (*held)->Size()) break;
      // The name equals the line's own without regard to case, so its
      // extension is the line's; only a leading dot, which a name alone
      // does not take for an extension's, may tell them apart.
      if (name[0] != '.')
        lineShape = (*held)->Shape(place).Class;
      else
        lineShape = NameShape(line, false, 0);
      return &(*held)->Entry(place);
    }
  }
  lineShape = NameShape(line, false, 0);
  const auto [known, asked] = state.LookedUp.try_emplace(line);
  if (asked) {
    std::vector<tFoundEntry>& found = state.LookUpFound;
    found.clear();
    Platform().ListEntries(line, found);
    if (!found.empty()) {
      known->second.Found = true;
      known->second.First = std::move(found.front());
    }
    found.clear();
  }
  return known->second.Found ? &known->second.First : nullptr;
}
