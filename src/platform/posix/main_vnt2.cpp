// vnt-2 on the POSIX host layer.
#include <string>
#include <vector>

#include "driver/command_line.h"
#include "platform/build_info.h"
#include "platform/posix/freed_memory.h"
#include "platform/posix/posix_platform.h"

int main(int argc, char** argv) {
  KeepFreedMemory();
  static tPosixPlatform host;
  SetPlatform(&host);
  SetBuild(&Os2Build);
  // With argc 0 the range is argv to argv, which is empty; a fixed + 1 would start it past its
  // end.
  const std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
  host.Terminate(RunCommandLine(args, {"vnt-2", false, "\n"}));
}
