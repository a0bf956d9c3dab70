/*
 * Supplies the OS/2 build's constants, given by position in tBuildInfo's field order.
 */
#include "platform/build_info.h"

const tBuildInfo Os2Build = {
    "(OS/2) ",
    "\x01PID: VNT/2 2.0\r",
    true,
    true,
};
