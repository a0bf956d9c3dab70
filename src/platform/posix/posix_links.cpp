// What a name stands for on the POSIX host once symbolic links are
// followed, one link at a time, so that each can be judged before it is.
#include <sys/stat.h>
#include <unistd.h>

#include <vector>

#include "platform/posix/posix_platform.h"

namespace {

// As many links as the kernel follows in one name.
constexpr int MaxLinkHops = 40;

std::string DirectoryOf(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? "" : path.substr(0, slash + 1);
}

// The rule of protected symbolic links: a link is followed when the
// running user or the owner of its directory made it; one that another
// user planted (in /tmp, in a log directory that others may write) is not.
bool IsTrusted(const std::string& link, const struct stat& info) {
  if (info.st_uid == geteuid()) return true;
  const std::string dir = DirectoryOf(link);
  struct stat dirInfo;
  return stat(dir.empty() ? "." : dir.c_str(), &dirInfo) == 0 && dirInfo.st_uid == info.st_uid;
}

bool ReadLink(const std::string& link, std::string& target) {
  std::vector<char> buffer(256);
  for (;;) {
    const ssize_t n = readlink(link.c_str(), buffer.data(), buffer.size());
    if (n < 0) return false;
    if (static_cast<size_t>(n) < buffer.size()) {
      target.assign(buffer.data(), static_cast<size_t>(n));
      return true;
    }
    buffer.resize(buffer.size() * 2);
  }
}

// The links of /proc (such as /proc/self/fd/1, where /dev/stdout leads)
// name open files of a process, not places in the file system: what they
// lead to is written where it is.
bool IsProcessLink(const struct stat& info) {
  struct stat proc;
  return lstat("/proc", &proc) == 0 && info.st_dev == proc.st_dev;
}

}  // namespace

tEntryKind tPosixPlatform::ResolveEntry(const std::string& path, std::string& resolved) {
  std::string current = HostPath(path);
  for (int hop = 0; hop <= MaxLinkHops; ++hop) {
    resolved = current;
    struct stat info;
    if (lstat(current.c_str(), &info) != 0) return tEntryKind::Missing;
    if (S_ISREG(info.st_mode)) return tEntryKind::File;
    if (S_ISDIR(info.st_mode)) return tEntryKind::Directory;
    if (!S_ISLNK(info.st_mode)) return tEntryKind::Existing;
    if (!IsTrusted(current, info)) return tEntryKind::Untrusted;
    if (IsProcessLink(info)) {
      struct stat target;
      if (stat(current.c_str(), &target) != 0) return tEntryKind::Missing;
      return S_ISDIR(target.st_mode) ? tEntryKind::Directory : tEntryKind::Existing;
    }
    std::string target;
    if (!ReadLink(current, target) || target.empty()) return tEntryKind::Untrusted;
    current = target[0] == '/' ? target : DirectoryOf(current) + target;
  }
  return tEntryKind::Untrusted;  // a loop of links
}
