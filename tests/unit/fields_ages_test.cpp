// Ages of queue entries: days counted without the century rule, the years
// between not counted, 8-bit wrapping; and the fields that show them.
#include "template/entry_age.h"
#include "unit/fields_test_support.h"

namespace {

// The seconds are fixed at 30; the ages checked here go down to minutes.
tDateTime At(uint16_t year, uint16_t month, uint16_t day, uint16_t hour = 12,
             uint16_t minute = 0) {
  return tDateTime{year, month, day, hour, minute, 30, 0};
}

// The age is what is left of the entry's year plus what has passed of this one. From 15 June 2020
// that is 199 + 166 = 365, the same as from 2025. The result is kept in 8 bits: 365 becomes 109,
// and an entry five days ahead gives 251. A later month of the same year gives 0 instead.
TEST(AgeInDays, CountsCalendarDays) {
  struct {
    uint16_t Y, M, D;
    tDateTime Now;
    int Age;
  } const cases[] = {
      {2026, 12, 20, At(2026, 12, 20), 0},
      {2025, 12, 31, At(2026, 1, 1), 1},
      {2001, 2, 28, At(2001, 3, 1), 1},
      {2000, 2, 28, At(2000, 3, 1), 2},  // leap year
      {2004, 2, 28, At(2004, 3, 1), 2},  // leap year
      {2000, 2, 29, At(2000, 3, 1), 1},
      {1900, 2, 28, At(1900, 3, 1), 2},  // no century rule
      {2100, 2, 28, At(2100, 3, 1), 2},  // no century rule
      {2003, 12, 31, At(2004, 3, 1), 61},
      {2026, 11, 5, At(2026, 12, 20), 45},
      {1999, 11, 9, At(1999, 12, 9), 30},
      {2026, 1, 1, At(2026, 12, 31), 364 - 256},
      {2025, 6, 15, At(2026, 6, 15), 365 - 256},
      {2020, 6, 15, At(2026, 6, 15), 365 - 256},  // the years between do not count
      {2026, 12, 25, At(2026, 12, 20), 256 - 5},  // later than today
      {2026, 12, 20, At(2026, 1, 20), 0},         // a later month of this year
  };
  for (const auto& c : cases)
    EXPECT_EQ(AgeInDays(c.Y, c.M, c.D, c.Now), c.Age)
        << c.D << "." << c.M << "." << c.Y << " seen " << c.Now.Day << "."
        << c.Now.Month << "." << c.Now.Year;
}

TEST(DaysInMonth, FebruaryHasTwentyNineDaysInEveryFourthYear) {
  EXPECT_EQ(DaysInMonth(1, 2001), 31);
  EXPECT_EQ(DaysInMonth(2, 2001), 28);
  EXPECT_EQ(DaysInMonth(2, 2000), 29);
  EXPECT_EQ(DaysInMonth(2, 2004), 29);
  EXPECT_EQ(DaysInMonth(2, 1900), 29);
  EXPECT_EQ(DaysInMonth(4, 2004), 30);
  EXPECT_EQ(DaysInMonth(12, 2004), 31);
  // Months that no valid stamp holds still have a length.
  EXPECT_EQ(DaysInMonth(0, 2004), 31);
  EXPECT_EQ(DaysInMonth(13, 2004), 31);
}

// The days come from the calendar and are corrected by the time of day. From 31 December 23:00 to
// 1 January 10:00 is one day by date, but the hour is not yet reached, so it becomes 0 days and 11
// hours. An entry two hours ahead on the same day goes from 0 to 255 days in the same way, with 22
// hours.
TEST(AgeDaysHoursMinutes, TakesOffADayWhenTheTimeOfDayIsNotYetReached) {
  struct {
    uint16_t Y, M, D, H, N;
    tDateTime Now;
    int Days, Hours, Minutes;
  } const cases[] = {
      {2025, 12, 31, 8, 0, At(2026, 1, 1, 10, 30), 1, 2, 30},
      {2025, 12, 31, 23, 0, At(2026, 1, 1, 10, 0), 0, 11, 0},
      {2026, 12, 20, 7, 0, At(2026, 12, 20, 10, 15), 0, 3, 15},
      {2026, 12, 20, 10, 15, At(2026, 12, 20, 10, 15), 0, 0, 0},
      {2026, 12, 20, 12, 0, At(2026, 12, 20, 10, 0), 255, 22, 0},
      {2026, 12, 18, 5, 53, At(2026, 12, 20, 11, 0), 2, 5, 7},
  };
  for (const auto& c : cases) {
    const tAge age = AgeDaysHoursMinutes(c.Y, c.M, c.D, c.H, c.N, c.Now);
    EXPECT_EQ(age.Days, c.Days) << c.D << "." << c.M << " " << c.H << ":" << c.N;
    EXPECT_EQ(age.Hours, c.Hours) << c.D << "." << c.M << " " << c.H << ":" << c.N;
    EXPECT_EQ(age.Minutes, c.Minutes) << c.D << "." << c.M << " " << c.H << ":" << c.N;
  }
}

TEST(AgeDaysHoursMinutes, ATimeBeyondTheDayStaysInItsColumns) {
  // The hour and minute fill their 16 bits. Just the ranges are checked, because the columns of a
  // field have room for two digits.
  const tAge age = AgeDaysHoursMinutes(2026, 12, 20, 65535, 65535, At(2026, 12, 20));
  EXPECT_GE(age.Hours, 0);
  EXPECT_LE(age.Hours, 23);
  EXPECT_GE(age.Minutes, 0);
  EXPECT_LE(age.Minutes, 59);
}

class AgeFields : public ::testing::Test {
 protected:
  // With the clock at 11:00 and entries stamped 05:53, the time part is 05:07 for whatever age a
  // test asks for.
  void SetUp() override { Env.Host.Now = At(2026, 12, 20, 11, 0); }
  void EntryOfAge(int days) {
    // Every date of this test lies in 2026 before 20 December.
    tDateTime day = Env.Host.Now;
    int left = days;
    // Steps back month by month. For 45 days, 20 are used up in December and 25 remain, so the
    // entry is dated 30 - 25 = 5 November. An age equal to the day must also step back, or the
    // date would have day 0.
    while (left >= day.Day) {
      left -= day.Day;
      day.Month -= 1;
      day.Day = DaysInMonth(day.Month, day.Year);
    }
    day.Day -= left;
    OnlyEntry(EntryDated(day.Year, day.Month, day.Day, 5, 53));
  }
  tTestEnvironment Env;
};

// The last number of a case is the length of the field without its "@". An age equal to the limit
// is still shown. The limit may be -1, which hides even age 0, but has no leading zero, no plus
// sign and at most two digits. The fill is exactly one character, and a comma or closing bracket
// will do.
TEST_F(AgeFields, FDaysShowsTheAgeUpToItsLimitAndTheFillBeyond) {
  const struct {
    int Age;
    tFieldCase Case;
  } cases[] = {
      {5, {"@FDAYS(30,-)", true, " 5", 11}},
      {45, {"@FDAYS(30,-)", true, " -", 11}},
      {5, {"@fdays(5,x)", true, " 5", 10}},
      {6, {"@FDAYS(5,x)", true, " x", 10}},
      {0, {"@FDAYS(0,x)", true, " 0", 10}},
      {0, {"@FDAYS(-1,x)", true, " x", 11}},
      {85, {"@FDAYS(99,*)", true, "85", 11}},
      {90, {"@FDAYS(99,*)", true, "90", 11}},
      {95, {"@FDAYS(99,*)", true, " *", 11}},  // the limit counts as 90
      {12, {"@FDAYS(5,))", true, " )", 10}},
      {12, {"@FDAYS(5,,)", true, " ,", 10}},
      {5, {"@FDAYS(05,x)", false, "", 0}},
      {5, {"@FDAYS(+5,x)", false, "", 0}},
      {5, {"@FDAYS(100,x)", false, "", 0}},
      {5, {"@FDAYS(,x)", false, "", 0}},
      {5, {"@FDAYS(5,xy)", false, "", 0}},
      {5, {"@FDAYS(5,x", false, "", 0}},
      {5, {"@FDAYS(5,", false, "", 0}},
      {5, {"@FDAYS 5,x)", false, "", 0}},
      {5, {"@FDAYS", false, "", 0}},
  };
  for (const auto& c : cases) {
    EntryOfAge(c.Age);
    ExpectField(kwFDays, c.Case);
  }
}

// A width smaller than the number has no effect, and a negative one is accepted. The age of 300
// days is shown as 300 - 256 = 44. The largest width is held to a text of 255 characters, 253
// blanks and the two digits.
TEST_F(AgeFields, CDaysPadsButNeverCuts) {
  const struct {
    int Age;
    tFieldCase Case;
  } cases[] = {
      {12, {"@CDAYS(R,1)", true, "12", 10}},
      {12, {"@CDAYS(R,4)", true, "  12", 10}},
      {12, {"@cdays(l,4)", true, "12  ", 10}},
      {12, {"@CDAYS(R,0)", true, "12", 10}},
      {12, {"@CDAYS(R,-5)", true, "12", 11}},
      {300, {"@CDAYS(R,3)", true, " 44", 10}},  // 8-bit wrap
      {12, {"@CDAYS(R,2147483647)", true, std::string(253, ' ') + "12", 19}},
      {12, {"@CDAYS(R,01)", false, "", 0}},
      {12, {"@CDAYS(Z,1)", false, "", 0}},
      {12, {"@CDAYS(R,1", false, "", 0}},
  };
  for (const auto& c : cases) {
    EntryOfAge(c.Age);
    ExpectField(kwCDays, c.Case);
  }
}

// OnlyEntry replaces the entry before it; otherwise the date of 1999 would stay the oldest in the
// second check.
TEST_F(AgeFields, FromDayIsTheOldestDate) {
  OnlyEntry(EntryDated(1999, 11, 9));
  ExpectField(kwFromDay, {"@FROMDAY", true, "09-11-1999", 7});
  OnlyEntry(EntryDated(2026, 12, 20));
  ExpectField(kwFromDay, {"@FromDay", true, "20-12-2026", 7});
  // Values outside a calendar date: every digit, a "0" in front of
  // a day or month that is not two digits long.
  OnlyEntry(EntryDated(10000, 100, 7));
  ExpectField(kwFromDay, {"@FROMDAY", true, "07-0100-10000", 7});
  OnlyEntry(EntryDated(999, 0, 0));
  ExpectField(kwFromDay, {"@FROMDAY", true, "00-00-999", 7});
  OnlyEntry(EntryDated(1000, 99, 99));
  ExpectField(kwFromDay, {"@FROMDAY", true, "99-99-1000", 7});
}

// The first column holds the mark once the age reaches the limit, so 2 days are marked with limit
// 2 and not with 3. After a blank come three columns for the days, the dash and the time. With 0
// days the number and its dash are left blank. Here the limit may have three digits, unlike that
// of FDAYS.
TEST_F(AgeFields, CDayTimeShowsDaysHoursAndMinutesInElevenCharacters) {
  const struct {
    int Age;
    tFieldCase Case;
  } cases[] = {
      {2, {"@CDAYTIME(2,C)", true, "C   2-05:07", 13}},
      {2, {"@CDAYTIME(3,C)", true, "    2-05:07", 13}},
      {0, {"@CDAYTIME(0,#)", true, "#     05:07", 13}},
      {120, {"@CDAYTIME(100,#)", true, "# 120-05:07", 15}},
      {120, {"@cdaytime(99,#)", true, "# 120-05:07", 14}},
      {2, {"@CDAYTIME(3,!!)", false, "", 0}},
      {2, {"@CDAYTIME(01,x)", false, "", 0}},
      {2, {"@CDAYTIME(1000,x)", false, "", 0}},
      {2, {"@CDAYTIME(,x)", false, "", 0}},
      {2, {"@CDAYTIME3,!)", false, "", 0}},
      {2, {"@CDAYTIME(3,!", false, "", 0}},
  };
  for (const auto& c : cases) {
    EntryOfAge(c.Age);
    ExpectField(kwCDayTime, c.Case);
  }
}

TEST_F(AgeFields, CDayTimeOfHoursOnly) {
  // Replaces the time from SetUp before the entry is shown: 07:00 to 10:15 gives 03:15, and an age
  // of 0 days is below the limit, so no mark appears.
  Env.Host.Now = At(2026, 12, 20, 10, 15);
  OnlyEntry(EntryDated(2026, 12, 20, 7, 0));
  ExpectField(kwCDayTime, {"@CDAYTIME(3,!)", true, "      03:15", 13});
}

// The two fields count differently over the same midnight. FDAYS looks at the dates alone and
// shows 1 both times. CDAYTIME takes the day off when the entry's time is later than the present
// one, so 23:00 gives 11:00 without days, and the mark goes with them because 0 is below the limit
// of 1.
TEST_F(AgeFields, LastDayOfTheYearSeenOnTheFirstOfTheNext) {
  Env.Host.Now = At(2027, 1, 1, 10, 0);
  OnlyEntry(EntryDated(2026, 12, 31, 8, 0));  // earlier time of day
  ExpectField(kwFDays, {"@FDAYS(30,-)", true, " 1", 11});
  ExpectField(kwCDayTime, {"@CDAYTIME(1,*)", true, "*   1-02:00", 13});
  OnlyEntry(EntryDated(2026, 12, 31, 23, 0));  // later time of day
  ExpectField(kwFDays, {"@FDAYS(30,-)", true, " 1", 11});
  ExpectField(kwCDayTime, {"@CDAYTIME(1,*)", true, "      11:00", 13});
}

}  // namespace
