// The entry point of vnt32 for Win32.
#include <windows.h>

#include "driver/run.h"
#include "platform/build_info.h"
#include "platform/win32/api/win32_platform.h"

int main() {
  // A drive without a medium must not stop an unattended run with a
  // "no disk" box: the query fails and the run goes on.
  SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX);
  static tWin32Platform platform;
  platform.LookUpExtendedQuery(LoadedModuleEntry);
  platform.ReadTimeSeparator();
  SetPlatform(&platform);
  SetBuild(&Win32Build);
  return RunProgram();
}
