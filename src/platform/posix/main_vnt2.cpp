// vnt-2 on the POSIX host layer.
#include "driver/run.h"
#include "platform/build_info.h"
#include "platform/posix/posix_platform.h"

int main() {
  static tPosixPlatform host;
  SetPlatform(&host);
  SetBuild(&Os2Build);
  host.Terminate(RunProgram());
}
