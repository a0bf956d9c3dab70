#include "platform/posix/directory_names.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <unordered_map>

namespace {

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

uint32_t FoldedHash(const std::string& name) {
  uint32_t hash = 2166136261u;
  for (char c : name) hash = (hash ^ static_cast<unsigned char>(Lower(c))) * 16777619u;
  return hash;
}

bool EqualIgnoringCase(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (Lower(a[i]) != Lower(b[i])) return false;
  return true;
}

// One directory's names in enumeration order, and beside them, built at the
// first lookup, the folded hash of every name (high half) with its place
// (low half), sorted: the first candidate of a hash is the first in order.
struct tDirectoryNames {
  timespec Modified{};
  std::vector<std::string> Names;
  std::vector<uint64_t> ByHash;

  bool Find(const std::string& name, std::string& found) {
    if (ByHash.size() != Names.size()) {
      ByHash.clear();
      ByHash.reserve(Names.size());
      for (size_t i = 0; i < Names.size(); ++i)
        ByHash.push_back((static_cast<uint64_t>(FoldedHash(Names[i])) << 32) | i);
      std::sort(ByHash.begin(), ByHash.end());
    }
    const uint64_t hash = FoldedHash(name);
    const std::string* first = nullptr;
    for (auto it = std::lower_bound(ByHash.begin(), ByHash.end(), hash << 32);
         it != ByHash.end() && (*it >> 32) == hash; ++it) {
      const std::string& candidate = Names[static_cast<uint32_t>(*it)];
      if (candidate == name) {
        found = candidate;
        return true;
      }
      if (!first && EqualIgnoringCase(candidate, name)) first = &candidate;
    }
    if (!first) return false;
    found = *first;
    return true;
  }
};

std::unordered_map<std::string, tDirectoryNames>& Directories() {
  static std::unordered_map<std::string, tDirectoryNames> directories;
  return directories;
}

std::unordered_map<std::string, std::string>& Aliases() {
  static std::unordered_map<std::string, std::string> aliases;
  return aliases;
}

tDirectoryNames* Remembered(const std::string& dir, const std::string** hostDir = nullptr) {
  auto found = Directories().find(dir);
  if (found == Directories().end()) {
    const auto alias = Aliases().find(dir);
    if (alias == Aliases().end()) return nullptr;
    found = Directories().find(alias->second);
    if (found == Directories().end()) return nullptr;
  }
  if (hostDir) *hostDir = &found->first;
  return &found->second;
}

bool SameTime(const timespec& a, const timespec& b) {
  return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

}  // namespace

void RememberDirectory(const std::string& dir, const timespec& modified,
                       std::vector<std::string>&& names) {
  tDirectoryNames& entry = Directories()[dir];
  entry.Modified = modified;
  entry.Names = std::move(names);
  entry.ByHash.clear();
}

void RememberDirectoryAlias(const std::string& spelling, const std::string& host) {
  if (spelling != host) Aliases()[spelling] = host;
}

tRemembered RememberedName(const std::string& dir, const std::string& name,
                           std::string& hostDir, std::string& found) {
  const std::string* host = nullptr;
  tDirectoryNames* names = Remembered(dir, &host);
  if (!names) return tRemembered::NotRead;
  hostDir = *host;
  return names->Find(name, found) ? tRemembered::Found : tRemembered::Missing;
}

bool CurrentName(const std::string& dir, const std::string& name, std::string& found) {
  const std::string path = dir.empty() ? "/" : dir;
  struct stat info;
  if (stat(path.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) return false;
  tDirectoryNames* names = Remembered(path);
  if (!names || !SameTime(names->Modified, info.st_mtim)) {
    DIR* d = opendir(path.c_str());
    if (!d) return false;
    std::vector<std::string> read;
    while (dirent* e = readdir(d)) {
      const char* n = e->d_name;
      if (n[0] == '.' && (n[1] == 0 || (n[1] == '.' && n[2] == 0))) continue;
      read.emplace_back(n);
    }
    closedir(d);
    RememberDirectory(path, info.st_mtim, std::move(read));
    names = &Directories()[path];
  }
  return names->Find(name, found);
}
