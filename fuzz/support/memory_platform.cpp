/*
 * Keeps a file tree in memory as a flat map from normalised path to shared node, and answers the
 * program's file, drive and environment calls from it. Each path first goes through Key, and a
 * parent is found by cutting the last component off a key, so nodes hold no links to each other.
 * Open files share the node with the map and change its bytes directly. A fuzz target creates a
 * tFuzzEnvironment first, then fills the tree with LoadTree or the Add methods, and only then runs
 * the program's code.
 */
#include "memory_platform.h"

#include <algorithm>

#include "platform/build_info.h"
#include "platform/posix/posix_platform.h"
#include "platform/posix/wildcard_match.h"
#include "platform/temporary_names.h"
#include "support/test_platform.h"  // ResetAllState

namespace {
char Lower(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }

std::string LastComponent(const std::string& key) {
  return key.substr(key.find_last_of('/') + 1);
}

// An open file reads or writes, never both. It shares ownership of the node, so it stays usable
// after the entry is renamed, replaced or removed from the map.
class tMemoryFile : public tFile {
 public:
  tMemoryFile(std::shared_ptr<tMemoryNode> node, bool reading)
      : Node(std::move(node)), Reading(reading) {}
  long Read(void* buffer, size_t size) override {
    if (!Reading) return -1;
    // Limits a read to what is left: with 10 bytes and At at 8, a request for 4 gives 2, and the
    // next gives 0 for the end of the file.
    const size_t n = std::min(size, Node->Bytes.size() - std::min(At, Node->Bytes.size()));
    Node->Bytes.copy(static_cast<char*>(buffer), n, At);
    At += n;
    return long(n);
  }
  bool Write(const void* data, size_t size) override {
    if (Reading) return false;
    // Writing has no position of its own. OpenFile has already emptied the node where the mode
    // asks for that, so appending serves both Create and Append.
    Node->Bytes.append(static_cast<const char*>(data), size);
    return true;
  }
  // Written bytes are in the node at once, so there is nothing to flush or to lose on closing.
  bool Flush() override { return true; }
  bool Close() override { return true; }

 private:
  std::shared_ptr<tMemoryNode> Node;
  bool Reading;
  size_t At = 0;
};
}  // namespace

tMemoryPlatform::tMemoryPlatform() {
  Environment["FIDO"] = "/fido";
  auto root = std::make_shared<tMemoryNode>();
  root->Directory = true;
  // The root has the empty key, which is what ParentKey gives for a top entry such as "/vnt".
  Nodes[""] = root;
}

// Makes spellings of one path equal: "C:\Fido\\Out\" becomes "/fido/out", and "C:\" becomes the
// empty key of the root. Relative paths count from the root, and "." and ".." are kept as ordinary
// names.
std::string tMemoryPlatform::Key(const std::string& path) {
  std::string p = path;
  if (p.size() >= 2 && p[1] == ':') p.erase(0, 2);  // every drive is one tree
  std::string key;
  for (char c : p) {
    if (c == '\\') c = '/';
    if (c == '/' && (key.empty() || key.back() == '/')) {
      if (key.empty()) key += '/';
      continue;
    }
    key += Lower(c);
  }
  while (!key.empty() && key.back() == '/') key.pop_back();
  if (!key.empty() && key[0] != '/') key.insert(0, "/");
  return key;
}

// The root's empty key is its own parent here, so searches for children must leave that key out.
std::string tMemoryPlatform::ParentKey(const std::string& key) {
  const size_t slash = key.find_last_of('/');
  return slash == std::string::npos ? "" : key.substr(0, slash);
}

tMemoryPlatform::tNodePtr tMemoryPlatform::Lookup(const std::string& key) const {
  const auto found = Nodes.find(key);
  return found == Nodes.end() ? nullptr : found->second;
}

// Creates missing parents by recursion, which ends at the root. It fails when a file stands
// anywhere on the path. An existing directory counts as success and keeps its name.
bool tMemoryPlatform::AddDirectory(const std::string& path) {
  const std::string key = Key(path);
  if (key.empty()) return true;
  if (tNodePtr existing = Lookup(key)) return existing->Directory;
  if (!AddDirectory(ParentKey(key))) return false;
  auto node = std::make_shared<tMemoryNode>();
  node->Directory = true;
  // Cuts after the separator that precedes the last real character: "/vnt/Out/" gives "Out/", and
  // the loop below removes the final slash. Parents made by recursion get lower-case names, since
  // their path is a key.
  node->Name = path.substr(path.find_last_of("/\\", path.find_last_not_of("/\\")) + 1);
  while (!node->Name.empty() && (node->Name.back() == '/' || node->Name.back() == '\\'))
    node->Name.pop_back();
  node->Order = NextOrder++;
  Nodes[key] = node;
  return true;
}

// Creates missing parents but never replaces an entry, so the first of two equal paths wins. A
// stamp of 0 leaves the node's default stamp.
bool tMemoryPlatform::AddFile(const std::string& path, const std::string& bytes, uint32_t stamp) {
  const std::string key = Key(path);
  if (key.empty() || Lookup(key) || !AddDirectory(ParentKey(key))) return false;
  auto node = std::make_shared<tMemoryNode>();
  node->Name = path.substr(path.find_last_of("/\\") + 1);
  if (node->Name.empty()) return false;
  node->Bytes = bytes;
  if (stamp != 0) node->Stamp = stamp;
  node->Order = NextOrder++;
  Nodes[key] = node;
  return true;
}

const tMemoryNode* tMemoryPlatform::Find(const std::string& path) const {
  return Lookup(Key(path)).get();
}

// Copies the nodes and not just the pointers, so that later writes do not show in an earlier
// snapshot.
std::map<std::string, tMemoryNode> tMemoryPlatform::Snapshot() const {
  std::map<std::string, tMemoryNode> copy;
  for (const auto& [key, node] : Nodes) copy[key] = *node;
  return copy;
}

tListStatus tMemoryPlatform::ListEntries(const std::string& pattern,
                                         std::vector<tFoundEntry>& entries) {
  entries.clear();
  size_t cut = pattern.size();
  while (cut > 0 && pattern[cut - 1] != '/' && pattern[cut - 1] != '\\') --cut;
  const std::string mask = pattern.substr(cut);
  const std::string dirKey = Key(pattern.substr(0, cut));
  const tNodePtr dir = Lookup(dirKey);
  if (!dir || !dir->Directory) return tListStatus::PathMissing;
  std::vector<const tMemoryNode*> listed;
  for (const auto& [key, node] : Nodes)
    if (!key.empty() && ParentKey(key) == dirKey && WildcardMatch(mask, node->Name))
      listed.push_back(node.get());
  // The map runs in key order; sorting by Order restores the order of creation, which a rename
  // does not change.
  std::sort(listed.begin(), listed.end(),
            [](const tMemoryNode* a, const tMemoryNode* b) { return a->Order < b->Order; });
  for (const tMemoryNode* node : listed) {
    tFoundEntry e;
    e.Name = node->Name;
    e.Attr = node->Directory ? faDirectory : faArchive;
    if (!e.Name.empty() && e.Name[0] == '.') e.Attr |= faHidden;
    if (node->ReadOnly) e.Attr |= faReadOnly;
    e.Size = node->Directory ? 0 : int64_t(node->Bytes.size());
    e.Stamp = node->Stamp;
    entries.push_back(std::move(e));
  }
  return tListStatus::Ok;
}

std::unique_ptr<tFile> tMemoryPlatform::OpenFile(const std::string& path, tOpenMode mode) {
  const std::string key = Key(path);
  tNodePtr node = Lookup(key);
  if (node && node->Directory) return nullptr;
  switch (mode) {
    case tOpenMode::Read:
      if (!node) return nullptr;
      return std::make_unique<tMemoryFile>(node, true);
    case tOpenMode::Existing:  // no devices here
      return nullptr;
    case tOpenMode::Append:
      if (node) {
        if (node->ReadOnly) return nullptr;
        return std::make_unique<tMemoryFile>(node, false);
      }
      // The file is known to be missing here, so CreateNew makes it.
      return OpenFile(path, tOpenMode::CreateNew);
    case tOpenMode::CreateNew:
      if (node) return nullptr;
      // From here node is null, so only the part of Create that makes a new entry runs.
      [[fallthrough]];
    case tOpenMode::Create: {
      if (node) {
        if (node->ReadOnly) return nullptr;
        node->Bytes.clear();
        return std::make_unique<tMemoryFile>(node, false);
      }
      // Unlike AddFile, this makes no directories: the parent must exist already.
      const tNodePtr parent = Lookup(ParentKey(key));
      const std::string name = LastComponent(key);
      if (!parent || !parent->Directory || name.empty()) return nullptr;
      node = std::make_shared<tMemoryNode>();
      const size_t slash = path.find_last_of("/\\");
      node->Name = slash == std::string::npos ? path : path.substr(slash + 1);
      node->Order = NextOrder++;
      Nodes[key] = node;
      return std::make_unique<tMemoryFile>(node, false);
    }
  }
  return nullptr;
}

bool tMemoryPlatform::RenameEntry(const std::string& from, const std::string& to, bool replace) {
  const std::string fromKey = Key(from), toKey = Key(to);
  const tNodePtr node = Lookup(fromKey);
  if (!node || node->Directory) return false;  // the program renames files only
  // The keys ignore case, so a rename that changes only case succeeds and leaves the stored name
  // as it was.
  if (fromKey == toKey) return true;
  const tNodePtr target = Lookup(toKey);
  if (target && (!replace || target->Directory)) return false;
  const tNodePtr parent = Lookup(ParentKey(toKey));
  if (!parent || !parent->Directory) return false;
  const size_t slash = to.find_last_of("/\\");
  node->Name = slash == std::string::npos ? to : to.substr(slash + 1);
  Nodes.erase(fromKey);
  // The node itself moves, so files open on it follow the rename. A replaced target leaves the map
  // here but lives on while a file holds it.
  Nodes[toKey] = node;
  return true;
}

// The name is appended directly, so directory must end with a separator. The counter rises with
// each try, so a taken name leads to the next one; after the last failed try both name and file
// are empty.
tTemporary tMemoryPlatform::CreateTemporary(const std::string& directory) {
  tTemporary temporary;
  const tNodePtr dir = Lookup(Key(directory));
  if (!dir || !dir->Directory) return temporary;
  for (unsigned tries = 0; tries < TemporaryNameTries && !temporary.File; ++tries) {
    temporary.Name = directory + TemporaryFileName("fuzz", 1, TemporaryCounter++);
    temporary.File = OpenFile(temporary.Name, tOpenMode::CreateNew);
  }
  if (!temporary.File) temporary.Name.clear();
  return temporary;
}

tEntryKind tMemoryPlatform::ResolveEntry(const std::string& path, std::string& resolved) {
  // The tree has no links, so a path resolves to itself.
  resolved = path;
  const tNodePtr node = Lookup(Key(path));
  if (!node) return tEntryKind::Missing;
  return node->Directory ? tEntryKind::Directory : tEntryKind::File;
}

bool tMemoryPlatform::RemoveEntry(const std::string& path) {
  const std::string key = Key(path);
  const tNodePtr node = Lookup(key);
  if (!node || key.empty()) return false;
  // A directory goes only when it is empty; otherwise its children would stay in the map without a
  // parent.
  if (node->Directory)
    for (const auto& entry : Nodes)
      if (!entry.first.empty() && ParentKey(entry.first) == key) return false;
  Nodes.erase(key);
  return true;
}

bool tMemoryPlatform::EntryExists(const std::string& path) { return Lookup(Key(path)) != nullptr; }

std::string tMemoryPlatform::DriveLabel(char letter) {
  return letter == 'C' ? "/" : letter == 'D' ? "/media/cdrom" : "";
}

std::string tMemoryPlatform::DriveFileSystem(char letter) {
  return letter == 'C' ? "ext4" : letter == 'D' ? "iso9660" : "Unknown";
}

bool tMemoryPlatform::DriveSpaceBasic(char letter, int64_t& total, int64_t& free) {
  // Set before the letter is checked, so the caller gets -1 for both figures on failure.
  total = free = -1;
  if (letter != 'C') return false;  // D has no medium
  total = 250000000000;
  free = 31000000000;
  return true;
}

bool tMemoryPlatform::DriveSpaceExtended(char letter, int64_t& total, int64_t& freeToCaller) {
  return DriveSpaceBasic(letter, total, freeToCaller);
}

bool tMemoryPlatform::EnvironmentValue(const std::string& name, std::string& value) {
  const auto found = Environment.find(name);
  if (found == Environment.end()) return false;
  value = found->second;
  return true;
}

tFuzzEnvironment::tFuzzEnvironment() {
  SetPlatform(&Host);
  SetBuild(&Win32Build);
  // Comes after SetPlatform, so that the reset already runs with this Host in place.
  ResetAllState();
}

tFuzzEnvironment::~tFuzzEnvironment() {
  // State is reset while Host is still installed; the pointer is cleared afterwards because Host
  // ends with this object.
  ResetAllState();
  SetPlatform(nullptr);
}

// Records are separated by zero bytes, each a path, a newline and the contents: "a.txt", newline,
// "xy" makes /vnt/a.txt with "xy". A path ending in a separator makes a directory. Entries that
// cannot be added are passed over.
void LoadTree(tMemoryPlatform& host, const std::string& input) {
  size_t at = 0;
  while (at <= input.size()) {
    size_t end = input.find('\0', at);
    if (end == std::string::npos) end = input.size();
    const std::string record = input.substr(at, end - at);
    // After the last record this is size + 1, which ends the loop; an input ending in a zero byte
    // gives one more, empty record, which is skipped.
    at = end + 1;
    const size_t newline = record.find('\n');
    std::string path = record.substr(0, newline);
    if (path.empty()) continue;
    const bool absolute = path[0] == '/' || path[0] == '\\' || (path.size() > 1 && path[1] == ':');
    if (!absolute) path = "/vnt/" + path;
    if (path.back() == '/' || path.back() == '\\')
      host.AddDirectory(path);
    else
      host.AddFile(path, newline == std::string::npos ? "" : record.substr(newline + 1));
  }
}
