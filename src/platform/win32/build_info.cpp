/*
 * Defines the platform tag and PID line of the Windows build.
 */
#include "platform/build_info.h"

const tBuildInfo Win32Build = {
    "(WinNT) ",
    "\x01PID: VNT32 2.0\r",
    false,
    false,
};
