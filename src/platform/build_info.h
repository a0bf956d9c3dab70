// What differs between the two deliverables built from this source.
#pragma once

#include <cstddef>

struct tBuildInfo {
  const char* PlatformTag;     // in the banner and the Program control line
  const char* PidLine;         // the whole PID control line with its CR
  bool LimitTextSettings;      // every text setting holds at most 255 characters
  bool MemoryChecks;           // stop with exit code 1 when memory runs short
};

extern const tBuildInfo Win32Build;  // vnt32
extern const tBuildInfo Os2Build;    // vnt-2

const tBuildInfo& Build();
void SetBuild(const tBuildInfo* build);
