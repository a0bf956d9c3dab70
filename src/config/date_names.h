// Month and weekday names used by every date text of the program.
#pragma once

#include <string>

// month 1..12
const std::string& MonthAbbreviation(unsigned month);
// day 0 (Sunday) .. 6 (Saturday)
const std::string& WeekdayName(unsigned day);

// Empty: the names above are English whatever the system's language.
void SetEnglishDateNames();
