// The dates that messages and packets carry: the FidoNet date text and the
// DOS-style local date-time stamp.
#pragma once

#include <cstdint>
#include <string>

#include "platform/platform.h"

struct tDosStamp {
  uint16_t Date = 0;  // day + 32 * month + 512 * (year - 1980)
  uint16_t Time = 0;  // seconds / 2 + 32 * minute + 2048 * hour
};

// Both words are 0 for a year outside 1980 to 2099, which the stamp cannot hold.
tDosStamp DosStampOf(const tDateTime& when);

// "05 Nov 99  00:59:25": 19 characters, two blanks between date and time.
std::string MessageDateTextOf(const tDateTime& when);
