/* The least work that any scanner of a BinkleyTerm-style outbound must do:
 * read every directory of the tree, one fstatat of every entry, and one open
 * and read of every flow file (*.?lo). Usage: floor DIR...
 * Prints the number of entries and flow-file bytes, so the work is not
 * optimised away. */
#define _GNU_SOURCE
#include <dirent.h>
#include <fcntl.h>
#include <stdio.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

static unsigned long entries, flowBytes;

static int IsFlowFile(const char* name) {
  size_t n = strlen(name);
  if (n < 4 || name[n - 4] != '.') return 0;
  return (name[n - 2] == 'l' || name[n - 2] == 'L') && (name[n - 1] == 'o' || name[n - 1] == 'O');
}

static void Walk(int parent, const char* name) {
  int fd = openat(parent, name, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  DIR* d = fdopendir(fd);
  if (!d) {
    close(fd);
    return;
  }
  struct dirent* e;
  while ((e = readdir(d)) != NULL) {
    if (e->d_name[0] == '.' && (e->d_name[1] == 0 || (e->d_name[1] == '.' && e->d_name[2] == 0)))
      continue;
    struct stat info;
    if (fstatat(fd, e->d_name, &info, 0) != 0) continue;
    ++entries;
    if (S_ISDIR(info.st_mode)) {
      Walk(fd, e->d_name);
    } else if (IsFlowFile(e->d_name)) {
      int f = openat(fd, e->d_name, O_RDONLY | O_CLOEXEC);
      if (f < 0) continue;
      char buffer[65536];
      ssize_t n;
      while ((n = read(f, buffer, sizeof buffer)) > 0) flowBytes += (unsigned long)n;
      close(f);
    }
  }
  closedir(d);
}

int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) Walk(AT_FDCWD, argv[i]);
  printf("%lu entries, %lu flow-file bytes\n", entries, flowBytes);
  return 0;
}
