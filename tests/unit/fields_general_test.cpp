/*
 * Checks the fields that need neither a queue entry nor a drive: the queue count, version, clock,
 * date, weekday and main address. Each test changes the shared queue, the configuration or the
 * substituted host, then ExpectField expands one field and compares its success, text and consumed
 * length. The values have to be set before that call, because the fields read them at expansion.
 */
#include <memory>

#include "config/config.h"
#include "unit/fields_test_support.h"

namespace {

class GeneralFields : public ::testing::Test {
 protected:
  void SetUp() override { Env.Host.Now = {2001, 3, 5, 7, 8, 9, 1}; }
  tTestEnvironment Env;
};

// Three is the least width, not a limit: 7 becomes "  7", while 73623 keeps all five digits.
TEST_F(GeneralFields, QueueCountIsRightAlignedInThreeAndLongerInFull) {
  Queue().Entries.resize(7);
  ExpectField(kwQueue, {"@QUEUE", true, "  7", 5});
  Queue().Entries.resize(1234);
  ExpectField(kwQueue, {"x @queue y", true, "1234", 5});
  Queue().Entries.resize(73623);
  ExpectField(kwQueue, {"@QUEUE", true, "73623", 5});
  Queue().Entries.clear();
  ExpectField(kwQueue, {"@QUEUE", true, "  0", 5});
}

// Only the name is consumed, so "(R,5)" or the "X" of "@TIMEX" is left in the line as ordinary
// text.
TEST_F(GeneralFields, FieldsWithoutParametersIgnoreWhatFollows) {
  const struct {
    tKeyword Kw;
    tFieldCase Case;
  } cases[] = {
      {kwVersion, {"@VERSION", true, "2.11", 7}},
      {kwVersion, {"@VERSION(R,5)", true, "2.11", 7}},
      {kwTime, {"@TIME", true, "07:08:09", 4}},
      {kwTime, {"@TIMEX", true, "07:08:09", 4}},
      {kwDate, {"at @date", true, "05 Mar 2001", 4}},
      {kwDayOfWeek, {"@DAYOFWEEK", true, "Monday", 9}},
  };
  for (const auto& c : cases) ExpectField(c.Kw, c.Case);
}

TEST_F(GeneralFields, ClockIsReadWhenTheFieldIsExpanded) {
  // The last number is the weekday: 4 gives Thursday, 5 Friday and, in SetUp, 1 Monday.
  Env.Host.Now = {2026, 12, 31, 23, 59, 58, 4};
  ExpectField(kwTime, {"@TIME", true, "23:59:58", 4});
  ExpectField(kwDate, {"@DATE", true, "31 Dec 2026", 4});
  ExpectField(kwDayOfWeek, {"@DAYOFWEEK", true, "Thursday", 9});
  Env.Host.Now = {2027, 1, 1, 0, 0, 0, 5};
  ExpectField(kwTime, {"@TIME", true, "00:00:00", 4});
  ExpectField(kwDate, {"@DATE", true, "01 Jan 2027", 4});
  ExpectField(kwDayOfWeek, {"@DAYOFWEEK", true, "Friday", 9});
}

TEST_F(GeneralFields, TimeTakesTheSeparatorOfTheRegionalSettings) {
  Env.Host.Separator = '.';
  ExpectField(kwTime, {"@TIME", true, "07.08.09", 4});
}

TEST_F(GeneralFields, MainAkaIsTheConfiguredMainAddress) {
  Config = std::make_unique<tConfig>();
  Config->MainAddress = {2, 5020, 100, 0};
  ExpectField(kwMainAka, {"@MAINAKA", true, "2:5020/100.0", 7});
  // The largest 16-bit value in every part gives 23 characters, which must come out uncut.
  Config->MainAddress = {65535, 65535, 65535, 65535};
  ExpectField(kwMainAka, {"@MainAka", true, "65535:65535/65535.65535", 7});
}

// These keywords have no text of their own, so ExpandField refuses them even when the line holds a
// matching name.
TEST_F(GeneralFields, BlockKeywordsAreNoFields) {
  for (tKeyword kw : {kwNone, kwEnd, kwIf, kwQueueBegin, kwDrvInfoBegin})
    ExpectField(kw, {"@QUEUEBEGIN", false, "", 0});
}

}  // namespace
