/*
 * Turns POSIX times into packed DOS local date-times. DosStampOf converts a single time through
 * localtime_r. tDosStamps::Of instead finds the quarter hour's slot, fills it on first use and
 * adds the seconds into the quarter; negative times and quarters that are not Linear go to
 * DosStampOf.
 */
#include "platform/posix/dos_stamp.h"

namespace {

constexpr long long QuarterSeconds = 900;

uint32_t StampOf(int year, int month, int day, int hour, int minute, int second) {
  if (year < 1980) return 0x00210000;  // 1 January 1980
  if (year > 2107) return 0xFF9FBF7D;  // 31 December 2107, 23:59:58
  // 15 March 2024, 13:45:31 gives date 15 + 96 + 22528 = 0x586F and time 15 + 1440 + 26624 =
  // 0x6DAF, so the stamp is 0x586F6DAF.
  const uint32_t date = static_cast<uint32_t>(day + 32 * month + 512 * (year - 1980));
  const uint32_t time = static_cast<uint32_t>(second / 2 + 32 * minute + 2048 * hour);
  return (date << 16) | time;
}

bool LocalAt(long long unixTime, struct tm& local) {
  const time_t t = static_cast<time_t>(unixTime);
  return localtime_r(&t, &local) != nullptr;
}

bool SameHour(const struct tm& a, const struct tm& b) {
  return a.tm_hour == b.tm_hour && a.tm_mday == b.tm_mday && a.tm_mon == b.tm_mon &&
         a.tm_year == b.tm_year;
}

}  // namespace

uint32_t DosStampOf(long long unixTime) {
  struct tm local;
  if (!LocalAt(unixTime, local)) return 0x00210000;
  return StampOf(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                 local.tm_min, local.tm_sec);
}

tDosStamps::tQuarter& tDosStamps::Slot(long long start) {
  constexpr size_t Size = 4096;
  // Starting afresh at 3072 used slots keeps some free, without which the probing below might not
  // end. An emptied table also comes through here, which resets Used.
  if (Quarters.empty() || Used >= Size / 4 * 3) {
    Quarters.assign(Size, tQuarter());
    Used = 0;
  }
  // The shift leaves the top 12 bits of the product, 0 to 4095, which matches Size.
  size_t slot = static_cast<size_t>((static_cast<unsigned long long>(start / QuarterSeconds) *
                                     0x9E3779B97F4A7C15ull) >> 52) & (Size - 1);
  while (Quarters[slot].Start != -1 && Quarters[slot].Start != start) slot = (slot + 1) & (Size - 1);
  return Quarters[slot];
}

uint32_t tDosStamps::Of(long long unixTime) {
  if (unixTime < 0) return DosStampOf(unixTime);
  // A zone that the first localtime_r reads only drops what it computed at
  // the next stamp: kept quarters are never of another zone.
  if (!Zone.Same()) {
    Quarters.clear();
    Zone.Take();
  }
  const long long start = unixTime - unixTime % QuarterSeconds;
  tQuarter& quarter = Slot(start);
  // A differing Start means that Slot gave a free slot, to be filled here. Quarters that fail the
  // test are kept too, so they are not tested again.
  if (quarter.Start != start) {
    struct tm local, last;
    quarter.Start = start;
    quarter.Linear = LocalAt(start, local) && LocalAt(start + QuarterSeconds - 1, last) &&
                     local.tm_sec == 0 && local.tm_min % 15 == 0 && last.tm_sec == 59 &&
                     last.tm_min == local.tm_min + 14 && SameHour(local, last) &&
                     local.tm_year + 1900 >= 1980 && local.tm_year + 1900 <= 2107;
    if (quarter.Linear)
      quarter.Stamp = StampOf(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                              local.tm_min, 0);
    ++Used;
  }
  if (!quarter.Linear) return DosStampOf(unixTime);
  // The minutes and halved seconds into the quarter add to the time field
  // of its start, whose minute leaves room for them.
  const uint32_t into = static_cast<uint32_t>(unixTime - start);
  // 458 seconds into the quarter, 7:38, add 32 * 7 + 19 = 243.
  return quarter.Stamp + 32 * (into / 60) + (into % 60) / 2;
}
