/*
 * Holds the process-wide platform and build. Platform() dereferences a pointer that starts null,
 * so SetPlatform must run first; Build() starts at Win32Build.
 */
#include "platform/platform.h"
#include "platform/build_info.h"

namespace {
tPlatform* CurrentPlatform = nullptr;
const tBuildInfo* CurrentBuild = &Win32Build;
}  // namespace

tPlatform& Platform() { return *CurrentPlatform; }
void SetPlatform(tPlatform* platform) { CurrentPlatform = platform; }

const tBuildInfo& Build() { return *CurrentBuild; }
void SetBuild(const tBuildInfo* build) { CurrentBuild = build; }
