/* Preloaded into the program by the fault tests: the answers of a file
   system without hard links (FAT, exFAT, many network file systems), and
   with VNT_SHIM_NO_RENAME_FLAGS set also without the rename that refuses
   to replace (older kernels, some network file systems). With
   VNT_SHIM_TRACE naming a file, every rename and fsync is noted there.
   With VNT_SHIM_KILL_AT_RENAME set the process is killed as rename is
   called, as a run killed at that very moment is. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

static void Note(const char* event) {
  const char* trace = getenv("VNT_SHIM_TRACE");
  if (!trace) return;
  const int saved = errno;
  const int fd = open(trace, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
  if (fd >= 0) {
    if (write(fd, event, strlen(event)) < 0) {}
    close(fd);
  }
  errno = saved;
}

int fsync(int fd) {
  typedef int (*tFsync)(int);
  static tFsync real;
  struct stat info;
  Note(fstat(fd, &info) == 0 && S_ISDIR(info.st_mode) ? "fsync directory\n" : "fsync file\n");
  if (!real) *(void**)&real = dlsym(RTLD_NEXT, "fsync");
  return real ? real(fd) : 0;
}

int rename(const char* from, const char* to) {
  typedef int (*tRename)(const char*, const char*);
  static tRename real;
  Note("rename\n");
  if (getenv("VNT_SHIM_KILL_AT_RENAME")) kill(getpid(), SIGKILL);
  if (!real) *(void**)&real = dlsym(RTLD_NEXT, "rename");
  if (!real) {
    errno = ENOSYS;
    return -1;
  }
  return real(from, to);
}

int link(const char* from, const char* to) {
  (void)from;
  (void)to;
  errno = EPERM;
  return -1;
}

int linkat(int fromDir, const char* from, int toDir, const char* to, int flags) {
  (void)fromDir;
  (void)from;
  (void)toDir;
  (void)to;
  (void)flags;
  errno = EPERM;
  return -1;
}

int renameat2(int fromDir, const char* from, int toDir, const char* to, unsigned int flags) {
  typedef int (*tRename)(int, const char*, int, const char*, unsigned int);
  static tRename real;
  if (flags != 0 && getenv("VNT_SHIM_NO_RENAME_FLAGS")) {
    errno = EINVAL;
    return -1;
  }
  Note("rename\n");
  if (!real) *(void**)&real = dlsym(RTLD_NEXT, "renameat2");
  if (!real) {
    errno = ENOSYS;
    return -1;
  }
  return real(fromDir, from, toDir, to, flags);
}
