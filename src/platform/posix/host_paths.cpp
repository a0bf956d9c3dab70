// Logic paths to host paths, and the Win32 wildcard rule.
#include <dirent.h>
#include <sys/stat.h>

#include <cstring>
#include <unordered_map>

#include "platform/posix/mount_table.h"
#include "platform/posix/posix_platform.h"

namespace {
char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool Exists(const std::string& path) {
  struct stat info;
  return lstat(path.c_str(), &info) == 0;
}

std::string LowerText(const std::string& s) {
  std::string r = s;
  for (char& c : r) c = Lower(c);
  return r;
}

// Names of one directory by their lower-case form, the first in
// enumeration order winning; kept while the directory is unchanged, so
// that a flow file naming thousands of files does not read its directory
// once per line.
struct tDirectoryNames {
  timespec Modified{};
  std::unordered_map<std::string, std::string> ByLowerName;
};

std::unordered_map<std::string, tDirectoryNames>& NameCache() {
  static std::unordered_map<std::string, tDirectoryNames> cache;
  return cache;
}

// The first entry of dir whose name equals name without regard to case.
bool FindIgnoringCase(const std::string& dir, const std::string& name, std::string& found) {
  const std::string path = dir.empty() ? "/" : dir;
  struct stat info;
  if (stat(path.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) return false;
  tDirectoryNames& names = NameCache()[path];
  if (names.ByLowerName.empty() || names.Modified.tv_sec != info.st_mtim.tv_sec ||
      names.Modified.tv_nsec != info.st_mtim.tv_nsec) {
    names.ByLowerName.clear();
    names.Modified = info.st_mtim;
    DIR* d = opendir(path.c_str());
    if (!d) return false;
    while (dirent* e = readdir(d)) names.ByLowerName.emplace(LowerText(e->d_name), e->d_name);
    closedir(d);
  }
  const auto match = names.ByLowerName.find(LowerText(name));
  if (match == names.ByLowerName.end()) return false;
  found = match->second;
  return true;
}

// "*" any run, "?" one character; backtracks only to the last "*", so the
// cost stays proportional to mask length times name length.
bool MatchFrom(const std::string& mask, size_t m, const std::string& name, size_t n) {
  size_t starMask = std::string::npos, starName = 0;
  while (n < name.size()) {
    if (m < mask.size() && mask[m] == '*') {
      starMask = ++m;
      starName = n;
    } else if (m < mask.size() && (mask[m] == '?' || Lower(mask[m]) == Lower(name[n]))) {
      ++m;
      ++n;
    } else if (starMask != std::string::npos) {
      m = starMask;
      n = ++starName;
    } else {
      return false;
    }
  }
  while (m < mask.size() && mask[m] == '*') ++m;
  return m == mask.size();
}
}  // namespace

bool WildcardMatch(const std::string& mask, const std::string& name) {
  if (mask == "*.*" || mask == "*") return true;
  if (MatchFrom(mask, 0, name, 0)) return true;
  if (mask.size() >= 2 && mask.compare(mask.size() - 2, 2, ".*") == 0 &&
      name.find('.') == std::string::npos)
    return MatchFrom(mask.substr(0, mask.size() - 2), 0, name, 0);
  return false;
}

std::string tPosixPlatform::HostPath(const std::string& path) {
  std::string p = path;
  for (char& c : p)
    if (c == '\\') c = '/';
  if (p.size() >= 2 && p[1] == ':') {
    const tMountedDrive* drive = HostDrive(p[0]);
    std::string root = drive ? drive->MountPoint : "/nonexistent-drive-" + std::string(1, p[0]);
    std::string rest = p.substr(2);
    if (!root.empty() && root.back() == '/') root.pop_back();
    p = root + (rest.empty() || rest[0] != '/' ? "/" : "") + rest;
  }
  if (p.empty() || Exists(p)) return p;

  // Walk the components, taking a case-insensitive match where the exact
  // spelling does not exist.
  std::string resolved = p[0] == '/' ? "" : ".";
  size_t start = p[0] == '/' ? 1 : 0;
  while (start <= p.size()) {
    size_t end = p.find('/', start);
    if (end == std::string::npos) end = p.size();
    const std::string component = p.substr(start, end - start);
    if (!component.empty()) {
      const std::string exact = resolved + "/" + component;
      std::string found;
      if (Exists(exact) || component == "." || component == "..")
        resolved = exact;
      else if (FindIgnoringCase(resolved, component, found))
        resolved += "/" + found;
      else
        return resolved + "/" + p.substr(start);  // the rest cannot exist
    }
    if (end == p.size()) break;
    start = end + 1;
  }
  if (p.back() == '/' && (resolved.empty() || resolved.back() != '/')) resolved += '/';
  return resolved.empty() ? "/" : resolved;
}
