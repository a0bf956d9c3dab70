#include "platform/posix/dos_stamp.h"

#include <cstdlib>
#include <ctime>
#include <string>

namespace {

constexpr long long Quarter = 900;  // seconds

uint32_t StampOf(int year, int month, int day, int hour, int minute, int second) {
  if (year < 1980) return 0x00210000;  // 1 January 1980
  if (year > 2107) return 0xFF9FBF7D;  // 31 December 2107, 23:59:58
  const uint32_t date = static_cast<uint32_t>(day + 32 * month + 512 * (year - 1980));
  const uint32_t time = static_cast<uint32_t>(second / 2 + 32 * minute + 2048 * hour);
  return (date << 16) | time;
}

// The local time at the start of the last quarter of an hour (UTC) asked
// for, kept when the quarter's last second reads 14:59 later on the same
// hour: no change of offset (nor a leap second) falls inside it, and every
// time in it is that start plus its seconds. A listing's files mostly share
// a few quarters, and localtime_r is the dearest step of listing them.
struct tQuarter {
  bool Valid = false;
  long long Start = 0;
  std::string Zone;  // TZ when it was computed
  bool ZoneSet = false;
  struct tm Local {};
};

tQuarter& LastQuarter() {
  static tQuarter quarter;
  return quarter;
}

bool SameZone(const tQuarter& quarter, const char* zone) {
  return quarter.ZoneSet == (zone != nullptr) && (!zone || quarter.Zone == zone);
}

bool LocalAt(long long t, struct tm& local) {
  const time_t value = static_cast<time_t>(t);
  return localtime_r(&value, &local) != nullptr;
}

const tQuarter* QuarterOf(long long unixTime) {
  if (unixTime < 0) return nullptr;
  const long long start = unixTime - unixTime % Quarter;
  const char* zone = std::getenv("TZ");
  tQuarter& quarter = LastQuarter();
  if (quarter.Valid && quarter.Start == start && SameZone(quarter, zone)) return &quarter;
  quarter.Valid = false;
  struct tm first, last;
  if (!LocalAt(start, first) || !LocalAt(start + Quarter - 1, last)) return nullptr;
  if (first.tm_sec != 0 || first.tm_min % 15 != 0 || last.tm_sec != 59 ||
      last.tm_min != first.tm_min + 14 || last.tm_hour != first.tm_hour ||
      last.tm_mday != first.tm_mday || last.tm_mon != first.tm_mon || last.tm_year != first.tm_year)
    return nullptr;
  quarter.Valid = true;
  quarter.Start = start;
  quarter.ZoneSet = zone != nullptr;
  quarter.Zone = zone ? zone : "";
  quarter.Local = first;
  return &quarter;
}

}  // namespace

uint32_t DosStampOf(long long unixTime) {
  if (const tQuarter* quarter = QuarterOf(unixTime)) {
    const struct tm& local = quarter->Local;
    const int into = static_cast<int>(unixTime - quarter->Start);
    return StampOf(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                   local.tm_min + into / 60, into % 60);
  }
  struct tm local;
  if (!LocalAt(unixTime, local)) return 0x00210000;
  return StampOf(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                 local.tm_min, local.tm_sec);
}
