// Putting written files in place on the POSIX host: temporary names of the
// run's own, a rename that never replaces on any file system, and the
// directory synced after it.
#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>

#include "platform/posix/machine_tag.h"
#include "platform/posix/posix_file.h"
#include "platform/posix/posix_platform.h"
#include "platform/temporary_names.h"

namespace {

std::string ParentOf(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
}

// A lost sync only weakens durability; the name is in place either way.
void SyncDirectoryOf(const std::string& path) {
  const int fd = ::open(ParentOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

bool ProcessIsGone(unsigned long pid) {
  return pid <= INT_MAX && ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
}

// Without hard links (FAT, exFAT, many network file systems) the final
// name is first taken by an empty file that no other run can take, and the
// written file then renamed over it: for a moment an empty file stands
// under the final name, then the whole written file, never a part of it.
bool MoveOverReservation(const std::string& source, const std::string& target) {
  const int fd = ::open(target.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd < 0) return false;
  ::close(fd);
  if (::rename(source.c_str(), target.c_str()) == 0) return true;
  ::unlink(target.c_str());
  return false;
}

// Through the temporary file itself: its directory may be another user's,
// who could have put a link or a second name of some other file in its
// place, whose bits must not change.
void CopyPermissionBits(const std::string& temporary, mode_t mode) {
  const int fd = ::open(temporary.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return;
  struct stat info;
  if (fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_uid == geteuid() && info.st_nlink == 1)
    ::fchmod(fd, mode);
  ::close(fd);
}

bool MoveWithoutReplacing(const std::string& source, const std::string& target) {
  if (::renameat2(AT_FDCWD, source.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0)
    return true;
  // Anything but "the file system cannot do this" is the answer.
  if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP && errno != EOPNOTSUPP) return false;
  // A hard link fails when the target exists.
  if (::link(source.c_str(), target.c_str()) == 0) {
    ::unlink(source.c_str());
    return true;
  }
  if (errno == EEXIST) return false;
  return MoveOverReservation(source, target);
}

}  // namespace

bool tPosixPlatform::RenameEntry(const std::string& from, const std::string& to, bool replace) {
  const std::string source = HostPath(from), target = HostPath(to);
  bool moved;
  if (replace) {
    // Only the permission bits: a set-user-id bit must never reach a file
    // of another owner.
    struct stat old;
    if (lstat(target.c_str(), &old) == 0 && S_ISREG(old.st_mode)) CopyPermissionBits(source, old.st_mode & 0777);
    moved = ::rename(source.c_str(), target.c_str()) == 0;
  } else {
    moved = MoveWithoutReplacing(source, target);
  }
  if (moved) SyncDirectoryOf(target);
  return moved;
}

tTemporary tPosixPlatform::CreateTemporary(const std::string& directory) {
  tTemporary temporary;
  std::string dir = directory.empty() ? "./" : HostPath(directory);
  if (dir.empty() || dir.back() != '/') dir += '/';
  const unsigned long pid = static_cast<unsigned long>(::getpid());
  for (unsigned i = 0; i < TemporaryNameTries; ++i) {
    const std::string name = dir + TemporaryFileName(PosixMachinePart(), pid, TemporaryCounter++);
    const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) {
      if (errno == EEXIST) continue;
      temporary.Denied = errno == EACCES || errno == EPERM;
      return temporary;
    }
    struct stat info;
    // The file system's own clock: the ages of the leftovers are its too.
    if (fstat(fd, &info) == 0) RemoveLeftovers(dir, static_cast<long long>(info.st_mtime));
    temporary.File = PosixFileOf(fd, true);
    temporary.Name = name;
    return temporary;
  }
  return temporary;
}

// A killed run leaves its temporary file behind; the next delivery into the
// directory removes those of this machine whose process is gone. Names of
// other machines, and names the program never makes, are left alone.
void tPosixPlatform::RemoveLeftovers(const std::string& directory, long long now) {
  DIR* d = opendir(directory.c_str());
  if (!d) return;
  while (dirent* e = readdir(d)) {
    const std::string name = e->d_name;
    const unsigned long pid = ProcessOfTemporaryName(name, PosixMachinePart());
    if (pid == 0 || pid == static_cast<unsigned long>(::getpid()) || !ProcessIsGone(pid)) continue;
    const std::string full = directory + name;
    struct stat info;
    if (lstat(full.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
        static_cast<long long>(info.st_mtime) + LeftoverAge <= now)
      ::unlink(full.c_str());
  }
  closedir(d);
}
