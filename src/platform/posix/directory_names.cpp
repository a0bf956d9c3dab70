/*
 * Keeps directory listings by path and answers name lookups from them without regard to ASCII
 * case. Both public lookups go through Remembered, which tries the last directory, then the
 * listings, then the aliases. RememberedName takes the kept listing as it is, while CurrentName
 * compares modification times first and reads the directory again when they differ.
 */
#include "platform/posix/directory_names.h"

#include <dirent.h>
#include <sys/stat.h>

#include <cstdint>
#include <unordered_map>

#include "platform/folded_names.h"

const std::string* tDirectoryNames::tListing::Find(std::string_view name) {
  // The lambda's return type has to be spelt out: a deduced one would return a copy of the string,
  // and the view that the index takes of it would dangle.
  const size_t place = Index.Find(name, Names.size(), [this](size_t i) -> std::string_view { return Names[i]; });
  return place == Names.size() ? nullptr : &Names[place];
}

tDirectoryNames::tListing* tDirectoryNames::Remembered(std::string_view dirView, const std::string** hostDir) {
  if (Last.Names && Last.Dir == dirView) {
    if (hostDir) *hostDir = Last.HostDir;
    return Last.Names;
  }
  const std::string dir(dirView);
  auto found = Directories.find(dir);
  if (found == Directories.end()) {
    const auto alias = Aliases.find(dir);
    if (alias == Aliases.end()) return nullptr;
    found = Directories.find(alias->second);
    if (found == Directories.end()) return nullptr;
  }
  // Dir keeps the spelling asked for, so a repeated alias skips both maps. The pointers survive
  // later insertions because unordered_map does not move its elements when it rehashes.
  Last.Dir = dir;
  Last.HostDir = &found->first;
  Last.Names = &found->second;
  if (hostDir) *hostDir = &found->first;
  return &found->second;
}

namespace {

bool SameTime(const timespec& a, const timespec& b) {
  return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

}  // namespace

void tDirectoryNames::RememberDirectory(const std::string& dir, const timespec& modified,
                                        std::vector<std::string>&& names) {
  // The element is overwritten in place, so Last may go on pointing at it. The index must be
  // cleared with the names, since its slots hold places in the old list.
  tListing& entry = Directories[dir];
  entry.Modified = modified;
  entry.Names = std::move(names);
  entry.Index.Clear();
}

void tDirectoryNames::RememberDirectoryAlias(const std::string& spelling, const std::string& host) {
  if (spelling != host) Aliases[spelling] = host;
}

tRemembered tDirectoryNames::RememberedName(std::string_view dir, std::string_view name,
                                            const std::string*& hostDir, const std::string*& found) {
  tListing* names = Remembered(dir, &hostDir);
  if (!names) return tRemembered::NotRead;
  found = names->Find(name);
  return found ? tRemembered::Found : tRemembered::Missing;
}

bool tDirectoryNames::CurrentName(const std::string& dir, const std::string& name, std::string& found) {
  const std::string path = dir.empty() ? "/" : dir;
  struct stat info;
  if (stat(path.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) return false;
  tListing* names = Remembered(path);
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
    // The time kept was taken before the reading, so a change that moves it meanwhile makes the
    // next call read again.
    RememberDirectory(path, info.st_mtim, std::move(read));
    names = &Directories[path];
  }
  const std::string* spelling = names->Find(name);
  if (!spelling) return false;
  found = *spelling;
  return true;
}

std::string tDirectoryNames::AliasedPath(std::string path) const {
  AliasPath(path);
  return path;
}

void tDirectoryNames::AliasPath(std::string& path) const {
  if (Aliases.empty()) return;
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos || slash == 0) return;
  const auto alias = Aliases.find(path.substr(0, slash));
  if (alias == Aliases.end()) return;
  // With "/a/B" an alias of "/a/b", "/a/B/f" becomes "/a/b/f"; only the whole directory part is
  // looked up, not its parents.
  path.replace(0, slash, alias->second);
}
