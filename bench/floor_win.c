/* The Windows floor: FindFirstFileA/FindNextFileA over every directory of
 * the tree (the listing gives attributes, size and time with each name) and
 * one read of every flow file (*.?lo). Usage: floor_win.exe DIR... */
#include <stdio.h>
#include <string.h>
#include <windows.h>

static unsigned long entries, flowBytes;

static int IsFlowFile(const char* name) {
  size_t n = strlen(name);
  if (n < 4 || name[n - 4] != '.') return 0;
  return (name[n - 2] == 'l' || name[n - 2] == 'L') && (name[n - 1] == 'o' || name[n - 1] == 'O');
}

static void Walk(const char* dir) {
  char pattern[MAX_PATH * 2];
  snprintf(pattern, sizeof pattern, "%s\\*.*", dir);
  WIN32_FIND_DATAA found;
  HANDLE h = FindFirstFileA(pattern, &found);
  if (h == INVALID_HANDLE_VALUE) return;
  do {
    const char* name = found.cFileName;
    if (strcmp(name, ".") == 0 || strcmp(name, "..") == 0) continue;
    ++entries;
    char path[MAX_PATH * 2];
    snprintf(path, sizeof path, "%s\\%s", dir, name);
    if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
      Walk(path);
    } else if (IsFlowFile(name)) {
      HANDLE f = CreateFileA(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, NULL,
                             OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, NULL);
      if (f == INVALID_HANDLE_VALUE) continue;
      char buffer[65536];
      DWORD n;
      while (ReadFile(f, buffer, sizeof buffer, &n, NULL) && n > 0) flowBytes += n;
      CloseHandle(f);
    }
  } while (FindNextFileA(h, &found));
  FindClose(h);
}

int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) Walk(argv[i]);
  printf("%lu entries, %lu flow-file bytes\n", entries, flowBytes);
  return 0;
}
