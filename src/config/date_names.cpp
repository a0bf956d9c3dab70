/*
 * Serves the English month and weekday names from constant tables by reference, so looking one up
 * copies no text. A number outside its range gives the shared empty text.
 */
#include "config/date_names.h"

namespace {
const std::string Months[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
const std::string Weekdays[7] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                 "Thursday", "Friday", "Saturday"};
const std::string Nothing;
}  // namespace

const std::string& MonthAbbreviation(unsigned month) {
  return month >= 1 && month <= 12 ? Months[month - 1] : Nothing;
}

const std::string& WeekdayName(unsigned day) {
  return day <= 6 ? Weekdays[day] : Nothing;
}

void SetEnglishDateNames() {}
