// The DOS-style local date-time of a POSIX time, as listings give it.
#pragma once

#include <cstdint>

// Local time (TZ), seconds halved; clamped to 1 January 1980 and to
// 31 December 2107, 23:59:58.
uint32_t DosStampOf(long long unixTime);
