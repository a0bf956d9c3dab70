// Which local zone tzset (or the first localtime_r) last set, so that a
// local time kept for later stays in use only while that zone does.
#pragma once

#include <ctime>

class tZoneMark {
 public:
  // True when the zone is the one taken last (false before the first take).
  bool Same() const {
    return Taken && Names[0] == tzname[0] && Names[1] == tzname[1] && Offset == timezone;
  }
  void Take() {
    Taken = true;
    Names[0] = tzname[0];
    Names[1] = tzname[1];
    Offset = timezone;
  }

 private:
  bool Taken = false;
  const char* Names[2] = {nullptr, nullptr};
  long Offset = 0;
};
