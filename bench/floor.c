/* The least work that any scanner of a BinkleyTerm-style outbound must do:
 * read every directory of the tree, one fstatat of every entry, and one open
 * and read of every flow file (*.?lo). Usage: floor [-t THREADS] DIR...
 * With -t the same calls are made on THREADS threads: the calling thread
 * reads each top directory's listing while the others, and then it, take
 * its entries in runs as they are read (fstatat, a flow file read, a
 * subdirectory walked whole). Prints the number of entries and flow-file
 * bytes, so the work is not optimised away. */
#define _GNU_SOURCE
#include <dirent.h>
#include <fcntl.h>
#include <pthread.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

static unsigned long entries, flowBytes;
static pthread_mutex_t lock = PTHREAD_MUTEX_INITIALIZER;

static int IsFlowFile(const char* name) {
  size_t n = strlen(name);
  if (n < 4 || name[n - 4] != '.') return 0;
  return (name[n - 2] == 'l' || name[n - 2] == 'L') && (name[n - 1] == 'o' || name[n - 1] == 'O');
}

static void Walk(int parent, const char* name, unsigned long* counted, unsigned long* bytes);

/* One entry of the open directory fd. */
static void Entry(int fd, const char* name, unsigned long* counted, unsigned long* bytes) {
  struct stat info;
  if (fstatat(fd, name, &info, 0) != 0) return;
  ++*counted;
  if (S_ISDIR(info.st_mode)) {
    Walk(fd, name, counted, bytes);
  } else if (IsFlowFile(name)) {
    int f = openat(fd, name, O_RDONLY | O_CLOEXEC);
    if (f < 0) return;
    char buffer[65536];
    ssize_t n;
    while ((n = read(f, buffer, sizeof buffer)) > 0) *bytes += (unsigned long)n;
    close(f);
  }
}

static int IsDot(const char* n) { return n[0] == '.' && (n[1] == 0 || (n[1] == '.' && n[2] == 0)); }

static void Walk(int parent, const char* name, unsigned long* counted, unsigned long* bytes) {
  int fd = openat(parent, name, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  DIR* d = fdopendir(fd);
  if (!d) {
    close(fd);
    return;
  }
  struct dirent* e;
  while ((e = readdir(d)) != NULL)
    if (!IsDot(e->d_name)) Entry(fd, e->d_name, counted, bytes);
  closedir(d);
}

/* A top directory shared out: names appended by the lister, taken in runs. */
enum { Run = 64 };

static struct {
  int Fd;
  char** Names;
  size_t Count, Capacity, Next;
  int Listed;
  pthread_cond_t More;
} shared = {.More = PTHREAD_COND_INITIALIZER};

static void* Work(void* unused) {
  (void)unused;
  unsigned long counted = 0, bytes = 0;
  pthread_mutex_lock(&lock);
  for (;;) {
    while (shared.Next >= shared.Count && !shared.Listed) pthread_cond_wait(&shared.More, &lock);
    if (shared.Next >= shared.Count) break;
    size_t start = shared.Next, end = start + Run < shared.Count ? start + Run : shared.Count;
    shared.Next = end;
    char* names[Run];  /* the array moves as it grows */
    memcpy(names, shared.Names + start, (end - start) * sizeof *names);
    pthread_mutex_unlock(&lock);
    for (size_t i = 0; i < end - start; ++i) Entry(shared.Fd, names[i], &counted, &bytes);
    pthread_mutex_lock(&lock);
  }
  entries += counted;
  flowBytes += bytes;
  pthread_mutex_unlock(&lock);
  return NULL;
}

static void WalkShared(const char* dir, unsigned threads) {
  shared.Fd = open(dir, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (shared.Fd < 0) return;
  DIR* d = fdopendir(dup(shared.Fd));
  if (!d) return;
  shared.Count = shared.Next = 0;
  shared.Listed = 0;
  pthread_t* helpers = calloc(threads, sizeof *helpers);
  for (unsigned i = 1; i < threads; ++i) pthread_create(&helpers[i], NULL, Work, NULL);
  struct dirent* e;
  size_t unannounced = 0;
  while ((e = readdir(d)) != NULL) {
    if (IsDot(e->d_name)) continue;
    char* copy = strdup(e->d_name);
    pthread_mutex_lock(&lock);
    if (shared.Count == shared.Capacity) {
      shared.Capacity = shared.Capacity ? shared.Capacity * 2 : 1024;
      shared.Names = realloc(shared.Names, shared.Capacity * sizeof *shared.Names);
    }
    shared.Names[shared.Count++] = copy;
    if (++unannounced == Run) {
      unannounced = 0;
      pthread_cond_broadcast(&shared.More);
    }
    pthread_mutex_unlock(&lock);
  }
  closedir(d);
  pthread_mutex_lock(&lock);
  shared.Listed = 1;
  pthread_cond_broadcast(&shared.More);
  pthread_mutex_unlock(&lock);
  Work(NULL);
  for (unsigned i = 1; i < threads; ++i) pthread_join(helpers[i], NULL);
  free(helpers);
  close(shared.Fd);
}

int main(int argc, char** argv) {
  unsigned threads = 0;
  int first = 1;
  if (argc > 2 && strcmp(argv[1], "-t") == 0) {
    threads = (unsigned)atoi(argv[2]);
    first = 3;
  }
  for (int i = first; i < argc; ++i) {
    if (threads > 0) {
      WalkShared(argv[i], threads);
    } else {
      unsigned long counted = 0, bytes = 0;
      Walk(AT_FDCWD, argv[i], &counted, &bytes);
      entries += counted;
      flowBytes += bytes;
    }
  }
  printf("%lu entries, %lu flow-file bytes\n", entries, flowBytes);
  return 0;
}
