#include "outbound/listed_files.h"

#include <algorithm>

#include "config/paths.h"
#include "outbound/scanner.h"

namespace {

char Folded(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

uint32_t FoldedHash(std::string_view name) {
  uint32_t hash = 2166136261u;
  for (char c : name) hash = (hash ^ static_cast<unsigned char>(Folded(c))) * 16777619u;
  return hash;
}

bool EqualIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (Folded(a[i]) != Folded(b[i])) return false;
  return true;
}

// dir (ending in a delimiter) is the directory part of path, up to and
// including its last delimiter; either delimiter counts, letter case does.
bool DirectoryPartIs(const std::string& path, size_t nameStart, const std::string& dir) {
  if (nameStart != dir.size()) return false;
  if (path.compare(0, nameStart, dir) == 0) return true;
  for (size_t i = 0; i < nameStart; ++i) {
    if (path[i] == dir[i]) continue;
    if (!(IsDelimiter(path[i]) && IsDelimiter(dir[i]))) return false;
  }
  return true;
}

}  // namespace

tHeldListing::tHeldListing(const std::string& dir, const std::vector<tFoundEntry>& entries)
    : Directory(dir), Entries(entries) {
  ScannerState().HeldListings.push_back(this);
}

tHeldListing::~tHeldListing() {
  std::vector<tHeldListing*>& held = ScannerState().HeldListings;
  const auto self = std::find(held.begin(), held.end(), this);
  if (self != held.end()) held.erase(self);
}

const tFoundEntry* tHeldListing::Find(std::string_view name) {
  if (Slots.empty()) {
    size_t size = 16;
    while (size < Entries.size() * 2) size *= 2;
    Slots.assign(size, 0);
    for (size_t i = 0; i < Entries.size(); ++i) {
      const std::string& entryName = Entries[i].Name;
      size_t slot = FoldedHash(entryName) & (size - 1);
      while (Slots[slot] != 0) slot = (slot + 1) & (size - 1);
      Slots[slot] = static_cast<uint32_t>(i + 1);
    }
  }
  const size_t mask = Slots.size() - 1;
  uint32_t first = 0;
  for (size_t slot = FoldedHash(name) & mask; Slots[slot] != 0;
       slot = (slot + 1) & mask) {
    const tFoundEntry& candidate = Entries[Slots[slot] - 1];
    if (candidate.Name == name) return &candidate;
    if ((first == 0 || Slots[slot] < first) && EqualIgnoringCase(candidate.Name, name))
      first = Slots[slot];
  }
  return first == 0 ? nullptr : &Entries[first - 1];
}

const tFoundEntry* LookUpListedFile(const std::string& line) {
  tScannerState& state = ScannerState();
  size_t nameStart = line.size();
  while (nameStart > 0 && !IsDelimiter(line[nameStart - 1])) --nameStart;
  bool wildcards = false;
  for (size_t i = nameStart; i < line.size() && !wildcards; ++i) wildcards = line[i] == '*' || line[i] == '?';
  if (!wildcards && nameStart < line.size()) {
    const std::string_view name = std::string_view(line).substr(nameStart);
    for (auto held = state.HeldListings.rbegin(); held != state.HeldListings.rend(); ++held) {
      if (!DirectoryPartIs(line, nameStart, (*held)->Dir())) continue;
      // A name that the listing lacks (filtered out, or made since) is
      // asked of the system.
      if (const tFoundEntry* entry = (*held)->Find(name)) return entry;
      break;
    }
  }
  auto known = state.LookedUp.find(line);
  if (known == state.LookedUp.end()) {
    tLookedUpFile answer;
    std::vector<tFoundEntry> found;
    Platform().ListEntries(line, found);
    if (!found.empty()) {
      answer.Found = true;
      answer.First = std::move(found.front());
    }
    known = state.LookedUp.emplace(line, std::move(answer)).first;
  }
  return known->second.Found ? &known->second.First : nullptr;
}
