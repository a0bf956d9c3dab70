/* Preloaded into the program by the fault tests: the answers of a file
   system without hard links (FAT, exFAT, many network file systems), and
   with VNT_SHIM_NO_RENAME_FLAGS set also without the rename that refuses
   to replace (older kernels, some network file systems). */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <errno.h>
#include <stdio.h>
#include <stdlib.h>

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
  if (!real) *(void**)&real = dlsym(RTLD_NEXT, "renameat2");
  if (!real) {
    errno = ENOSYS;
    return -1;
  }
  return real(fromDir, from, toDir, to, flags);
}
