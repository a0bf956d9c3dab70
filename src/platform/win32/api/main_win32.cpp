// The entry point of vnt32 for Win32.
#include <windows.h>

#include <string>
#include <vector>

#include "driver/command_line.h"
#include "platform/build_info.h"
#include "platform/win32/api/win32_platform.h"

int main(int argc, char** argv) {
  // A drive without a medium must not stop an unattended run with a
  // "no disk" box: the query fails and the run goes on.
  SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX);
  static tWin32Platform platform;
  platform.LookUpExtendedQuery(LoadedModuleEntry);
  platform.ReadTimeSeparator();
  SetPlatform(&platform);
  SetBuild(&Win32Build);
  const std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
  return RunCommandLine(args, {"vnt32", true, "\r\n"});
}
