// Logic paths to host paths.
#include <sys/stat.h>

#include <cstring>

#include "platform/posix/directory_names.h"
#include "platform/posix/last_slash.h"
#include "platform/posix/mount_table.h"
#include "platform/posix/posix_platform.h"

namespace {
bool Exists(const std::string& path) {
  struct stat info;
  return lstat(path.c_str(), &info) == 0;
}
}  // namespace

std::string tPosixPlatform::ConvertedPath(const std::string& path) {
  std::string p;
  ConvertPath(path, p);
  return p;
}

bool tPosixPlatform::NeedsNoConversion(const std::string& path) {
  return std::memchr(path.data(), '\\', path.size()) == nullptr && !(path.size() >= 2 && path[1] == ':');
}

void tPosixPlatform::ConvertPath(const std::string& path, std::string& p) {
  p.assign(path);
  // Host paths mostly hold no backslash: one fast search tells.
  if (std::memchr(p.data(), '\\', p.size()) != nullptr)
    for (char& c : p)
      if (c == '\\') c = '/';
  if (p.size() >= 2 && p[1] == ':') {
    const tMountedDrive* drive = HostDrive(p[0]);
    std::string root = drive ? drive->MountPoint : "/nonexistent-drive-" + std::string(1, p[0]);
    std::string rest = p.substr(2);
    if (!root.empty() && root.back() == '/') root.pop_back();
    p = root + (rest.empty() || rest[0] != '/' ? "/" : "") + rest;
  }
}

std::string tPosixPlatform::HostPath(const std::string& path) {
  const std::string p = ConvertedPath(path);
  if (p.empty() || Exists(p)) return p;

  // Most often only the last component needs another spelling (or does not
  // exist at all): its directory is looked at before the walk from the root.
  const size_t slash = p.rfind('/');
  if (slash != std::string::npos && slash > 0 && slash + 1 < p.size()) {
    const std::string dir = p.substr(0, slash);
    const std::string last = p.substr(slash + 1);
    if (last != "." && last != ".." && Exists(dir)) {
      std::string found;
      return Names.CurrentName(dir, last, found) ? dir + "/" + found : p;
    }
  }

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
      else if (Names.CurrentName(resolved, component, found))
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

// A name in a directory that has been listed takes its spelling from the
// listing, with no call to the system; a path in a directory that has not
// been listed is tried as it is written. Either may be out of date or need
// another spelling, so a failure is retried with HostPath; a name that the
// listing lacks is resolved by HostPath at once.
std::string tPosixPlatform::ReadingPath(const std::string& path, bool& retry) {
  std::string p = ConvertedPath(path);
  retry = true;
  if (p.empty()) return p;
  size_t last = p.size();
  while (last > 1 && p[last - 1] == '/') --last;
  const size_t slash = LastSlashBefore(p, last);
  if (slash == std::string::npos || slash + 1 >= last) return p;
  const std::string_view whole(p);
  const std::string_view dir = slash == 0 ? std::string_view("/") : whole.substr(0, slash);
  const std::string_view name = whole.substr(slash + 1, last - slash - 1);
  const std::string* hostDir = nullptr;
  const std::string* found = nullptr;
  switch (Names.RememberedName(dir, name, hostDir, found)) {
    case tRemembered::NotRead:
      return p;
    case tRemembered::Found:
      if (*found == name && *hostDir == dir) return p;
      return (*hostDir == "/" ? "" : *hostDir) + "/" + *found + p.substr(last);
    case tRemembered::Missing:
      break;
  }
  retry = false;
  return HostPath(path);
}
