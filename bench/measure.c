/* Runs a program and reports its wall time, peak resident size and processor
 * time: measure TIMEOUT_SECONDS PROGRAM [ARG...] prints "SECONDS KILOBYTES
 * STATUS CPU_SECONDS" on standard error (STATUS -1 when the program was
 * stopped at the timeout; CPU_SECONDS: user and system time of all its
 * threads and of the processes it waited for).
 * A small process of its own starts the program, so that the peak size is
 * the program's and not that of a large parent it was forked from. */
#define _GNU_SOURCE
#include <fcntl.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

static pid_t child;

static void Stop(int signal) {
  (void)signal;
  kill(child, SIGKILL);
}

int main(int argc, char** argv) {
  if (argc < 3) return 2;
  struct timespec start, end;
  clock_gettime(CLOCK_MONOTONIC, &start);
  child = fork();
  if (child == 0) {
    int null = open("/dev/null", O_WRONLY);
    dup2(null, 1);
    dup2(null, 2);
    execv(argv[2], argv + 2);
    _exit(127);
  }
  signal(SIGALRM, Stop);
  alarm((unsigned)atoi(argv[1]));
  int status = 0;
  struct rusage usage;
  while (wait4(child, &status, 0, &usage) < 0) {
  }
  clock_gettime(CLOCK_MONOTONIC, &end);
  const double seconds = (double)(end.tv_sec - start.tv_sec) + (end.tv_nsec - start.tv_nsec) / 1e9;
  const double cpu = (double)usage.ru_utime.tv_sec + usage.ru_utime.tv_usec / 1e6 +
                     (double)usage.ru_stime.tv_sec + usage.ru_stime.tv_usec / 1e6;
  fprintf(stderr, "%.6f %ld %d %.6f\n", seconds, usage.ru_maxrss,
          WIFEXITED(status) ? WEXITSTATUS(status) : -1, cpu);
  return 0;
}
