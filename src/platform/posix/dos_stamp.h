// The DOS-style local date-time of a POSIX time, as listings give it.
#pragma once

#include <cstdint>
#include <cstddef>
#include <ctime>
#include <vector>

#include "platform/posix/zone_mark.h"

// Local time (TZ), seconds halved; clamped to 1 January 1980 and to
// 31 December 2107, 23:59:58.
uint32_t DosStampOf(long long unixTime);

// The same for the many times of the listings of a run. localtime_r is the
// dearest step of listing a directory, and an outbound's files share few
// quarters of an hour: the local time of each quarter's start is looked up
// once and kept when the quarter's last second reads 14:59 later in the
// same hour, so that no change of offset (nor a leap second) falls inside
// it; every time in it is then its start plus its seconds. Only the stamp
// of its start is kept, in a slot of 16 bytes, so that the table stays
// small among the listing's other data. What is kept is dropped when tzset
// has set another zone.
class tDosStamps {
 public:
  uint32_t Of(long long unixTime);

 private:
  struct tQuarter {
    long long Start = -1;  // -1: a free slot
    uint32_t Stamp = 0;    // of Start, when Linear
    bool Linear = false;   // also false for a year beyond the stamps' range
  };
  tQuarter& Slot(long long start);
  // Open addressing by start, made at the first stamp and emptied when
  // three quarters full.
  std::vector<tQuarter> Quarters;
  size_t Used = 0;
  tZoneMark Zone;  // of what Quarters holds
};
