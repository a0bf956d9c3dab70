// What a name stands for on the POSIX host once symbolic links are
// followed, one link at a time, so that each can be judged before it is.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

#include "platform/posix/posix_platform.h"

namespace {

// As many links as the kernel follows in one name.
constexpr int MaxLinkHops = 40;

std::string DirectoryOf(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? "" : path.substr(0, slash + 1);
}

// A link is followed only when the running user or root made it. The owner
// of the directory that holds it is no better: a log or report directory
// given to a service user would let that user lead a root run anywhere.
bool IsTrusted(const struct stat& info) { return info.st_uid == geteuid() || info.st_uid == 0; }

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
  SeenExisting = tSeenEntry();
  std::string current = HostPath(path);
  for (int hop = 0; hop <= MaxLinkHops; ++hop) {
    resolved = current;
    struct stat info;
    if (lstat(current.c_str(), &info) != 0) return tEntryKind::Missing;
    if (S_ISREG(info.st_mode)) return tEntryKind::File;
    if (S_ISDIR(info.st_mode)) return tEntryKind::Directory;
    if (!S_ISLNK(info.st_mode)) {
      SeenExisting = {current, info.st_dev, info.st_ino};
      return tEntryKind::Existing;
    }
    if (!IsTrusted(info)) return tEntryKind::Untrusted;
    if (IsProcessLink(info)) {
      struct stat target;
      if (stat(current.c_str(), &target) != 0) return tEntryKind::Missing;
      if (S_ISDIR(target.st_mode)) return tEntryKind::Directory;
      SeenExisting = {current, target.st_dev, target.st_ino};
      return tEntryKind::Existing;
    }
    std::string target;
    if (!ReadLink(current, target) || target.empty()) return tEntryKind::Untrusted;
    current = target[0] == '/' ? target : DirectoryOf(current) + target;
  }
  return tEntryKind::Untrusted;  // a loop of links
}

// An existing device or FIFO, or an open file of the process through /proc,
// opened only when it is still what was seen: another user who swaps the
// entry for a link (or anything else) in the meantime gets nothing opened.
int tPosixPlatform::OpenExisting(const std::string& host, int flags) {
  struct stat seen;
  if (lstat(host.c_str(), &seen) != 0) return -1;
  if (S_ISLNK(seen.st_mode)) {
    // Only the process itself can change what its own links lead to.
    if (!IsProcessLink(seen) || stat(host.c_str(), &seen) != 0 || S_ISDIR(seen.st_mode)) return -1;
  } else {
    if (S_ISREG(seen.st_mode) || S_ISDIR(seen.st_mode)) return -1;
    flags |= O_NOFOLLOW;
  }
  if (SeenExisting.Host == host &&
      (SeenExisting.Device != seen.st_dev || SeenExisting.Inode != seen.st_ino))
    return -1;
  const int fd = ::open(host.c_str(), flags, 0666);
  if (fd < 0) return -1;
  struct stat opened;
  if (fstat(fd, &opened) != 0 || opened.st_dev != seen.st_dev || opened.st_ino != seen.st_ino) {
    ::close(fd);
    errno = ELOOP;
    return -1;
  }
  return fd;
}
