// The fields of the entry under the queue cursor and of the queue totals.
#include <string>

#include "template/queue_fields.h"
#include "unit/fields_test_support.h"

namespace {

class QueueFields : public ::testing::Test {
 protected:
  void SetUp() override {
    // The three sizes and the three counts differ, so a sum shows which kinds went into it: net
    // mail, arcmail and files together make 1335567 bytes.
    tQueueEntry& entry = OnlyEntry();
    entry.Address = {2, 5020, 100, 0};
    entry.NetMailSize = 1234567;
    entry.ArcMailSize = 1000;
    entry.FilesSize = 100000;
    entry.NetMailCount = 3;
    entry.ArcMailCount = 2;
    entry.FilesCount = 4;
    entry.Flags = "b CI NHR";
    tQueueTotals& totals = Queue().Totals;
    totals.NetMailSize = 2000000;
    // Beyond the signed 32-bit range, so totals kept in such an integer would come out wrong.
    totals.ArcMailSize = 3221225472;  // 3 GiB
    totals.FilesSize = 0;
    totals.TotalSize = totals.NetMailSize + totals.ArcMailSize + totals.FilesSize;
    totals.NetMailCount = 10;
    totals.ArcMailCount = 20;
    totals.FilesCount = 12;
  }
  tTestEnvironment Env;
};

// The address has 12 characters; width 20 adds 8 blanks, width 5 leaves "2:502", and the limit of
// 255 leaves room for 243. A negative width is well formed and gives an empty text, but is still
// consumed. The field ends at the first ")" after the width, so "x)" stays in the line.
TEST_F(QueueFields, Node) {
  const std::string address = "2:5020/100.0";
  const tFieldCase cases[] = {
      {"@NODE(L,20)", true, address + std::string(8, ' '), 10},
      {"@NODE(R,20)", true, std::string(8, ' ') + address, 10},
      {"@node(r,20)", true, std::string(8, ' ') + address, 10},
      {"Node @NODE(l,12)!", true, address, 10},
      {"@NODE(R,5)", true, "2:502", 9},
      {"@NODE(R,0)", true, "", 9},
      {"@NODE(R,-1)", true, "", 10},
      {"@NODE(L,-2147483648)", true, "", 19},
      {"@NODE(R,2147483647)", true, std::string(243, ' ') + address, 18},
      {"@NODE(L,300)", true, address + std::string(243, ' '), 11},
      {"@NODE(R,20)x)", true, std::string(8, ' ') + address, 10},
      {"@NODE(R,05)", false, "", 0},
      {"@NODE(R,+5)", false, "", 0},
      {"@NODE(R,-0)", false, "", 0},
      {"@NODE(R,2147483648)", false, "", 0},
      {"@NODE(R,-2147483649)", false, "", 0},
      {"@NODE(R, 5)", false, "", 0},
      {"@NODE(R,5 )", false, "", 0},
      {"@NODE(R,)", false, "", 0},
      {"@NODE(C,5)", false, "", 0},
      {"@NODE(X,20)", false, "", 0},
      {"@NODE(RR,20)", false, "", 0},
      {"@NODE(R;20)", false, "", 0},
      {"@NODE R,20)", false, "", 0},
      {"@NODE(R,20", false, "", 0},
      {"@NODE(R,", false, "", 0},
      {"@NODE(R", false, "", 0},
      {"@NODE(", false, "", 0},
      {"@NODE", false, "", 0},
  };
  for (const tFieldCase& c : cases) ExpectField(kwNode, c);
}

// One to three kind letters are taken in any order, and each adds its size, even when repeated: NN
// gives 2 * 1234567 = 2469134. K and M drop the remainder: 1234567 bytes are 1205 K or 1,17 M. The
// separator may be any single character in these cases, even "," or ")", so the end of the field
// cannot be found by looking for the first ")". Cutting to the width comes last and counts
// separators: "1.234.567" in 3 is "1.2".
TEST_F(QueueFields, MSize) {
  const tFieldCase cases[] = {
      {"@MSIZE(R,NAF,.,B,12)", true, "   1.335.567", 19},
      {"@msize(l,naf,.,b,12)", true, "1.335.567   ", 19},
      {"@MSIZE(R,N,,K,8)", true, "    1205", 15},
      {"@MSIZE(R,A,,B,6)", true, "  1000", 15},
      {"@MSIZE(R,F,.,K,6)", true, "    97", 16},
      {"@MSIZE(R,N,,M,6)", true, "  1,17", 15},
      {"@MSIZE(R,NN,,B,9)", true, "  2469134", 16},
      {"@MSIZE(R,FAN,,B,7)", true, "1335567", 17},
      {"@MSIZE(R,N,,,B,9)", true, "1,234,567", 16},
      {"@MSIZE(R,N, ,B,9)", true, "1 234 567", 16},
      {"@MSIZE(R,N,),B,9)", true, "1)234)567", 16},
      {"@MSIZE(R,N,.,B,3)", true, "1.2", 16},
      {"@MSIZE(R,N,.,B,0)", true, "", 16},
      {"@MSIZE(R,NAFN,.,B,12)", false, "", 0},
      {"@MSIZE(R,NX,.,B,12)", false, "", 0},
      {"@MSIZE(R,,.,B,12)", false, "", 0},
      {"@MSIZE(R,N,.,G,12)", false, "", 0},
      {"@MSIZE(R,N,..,B,12)", false, "", 0},
      {"@MSIZE(R,N,.,B12)", false, "", 0},
      {"@MSIZE(R,N,.,B,012)", false, "", 0},
      {"@MSIZE(R,N,.,B,)", false, "", 0},
      {"@MSIZE(X,N,.,B,12)", false, "", 0},
      {"@MSIZE(R,N,.,B,12", false, "", 0},
      {"@MSIZE(R,N,.,B", false, "", 0},
      {"@MSIZE(R,N", false, "", 0},
      {"@MSIZE", false, "", 0},
  };
  for (const tFieldCase& c : cases) ExpectField(kwMSize, c);
}

// Net mail and arcmail together are 2000000 + 3221225472 = 3223225472 bytes; the arcmail alone is
// exactly 3072 M.
TEST_F(QueueFields, TSizeAddsTheTotalsInSixtyFourBits) {
  const tFieldCase cases[] = {
      {"@TSIZE(R,NAF,.,B,13)", true, "3.223.225.472", 19},
      {"@TSIZE(R,A,,M,8)", true, " 3072,00", 15},
      {"@TSIZE(L,F,,B,3)", true, "0  ", 15},
      {"@TSIZE(R,NAFN,.,B,12)", false, "", 0},
  };
  for (const tFieldCase& c : cases) ExpectField(kwTSize, c);
}

// The letters work as for the sizes: NA is 3 + 2 = 5, NNN is 3 * 3 = 9, and all the totals are 10
// + 20 + 12 = 42. "B" is a unit, not a kind, and is refused here.
TEST_F(QueueFields, CountsAreAddedPerKindLetter) {
  const tFieldCase entryCases[] = {
      {"@CFILES(L,NA,5)", true, "5    ", 14},
      {"@cfiles(r,naf,3)", true, "  9", 15},
      {"@CFILES(R,NNN,2)", true, " 9", 15},
      {"@CFILES(R,F,0)", true, "", 13},
      {"@CFILES(R,NAFN,5)", false, "", 0},
      {"@CFILES(R,,5)", false, "", 0},
      {"@CFILES(R,N,05)", false, "", 0},
      {"@CFILES(R,N;5)", false, "", 0},
      {"@CFILES(R,N,5", false, "", 0},
  };
  for (const tFieldCase& c : entryCases) ExpectField(kwCFiles, c);
  const tFieldCase totalCases[] = {
      {"@TFILES(R,F,4)", true, "  12", 13},
      {"@TFILES(L,NAF,4)", true, "42  ", 15},
      {"@TFILES(R,B,4)", false, "", 0},
  };
  for (const tFieldCase& c : totalCases) ExpectField(kwTFiles, c);
}

TEST_F(QueueFields, CountsAndTheirSumsDoNotWrapAtSixteenBits) {
  Queue().Current().NetMailCount = 65535;
  Queue().Current().ArcMailCount = 65535;
  ExpectField(kwCFiles, {"@CFILES(R,NA,6)", true, "131070", 14});
  Queue().Current().FilesCount = 100000;
  ExpectField(kwCFiles, {"@CFILES(R,F,7)", true, " 100000", 13});
  Queue().Current().FilesCount = 4294967295u;
  // 4294967295 + 65535 + 65535 = 4295098365, so the sum needs more than 32 bits although each
  // count fits.
  ExpectField(kwCFiles, {"@CFILES(L,NAF,10)", true, "4295098365", 16});
  Queue().Totals.FilesCount = 8589934590u;  // two entries' worth of the widest count
  ExpectField(kwTFiles, {"@TFILES(R,F,10)", true, "8589934590", 14});
}

TEST_F(QueueFields, SizeOfThreeGibibytesIsExact) {
  // Read as a signed 32-bit number, this size would turn negative.
  Queue().Current().FilesSize = 3221225472;
  ExpectField(kwMSize, {"@MSIZE(R,F,,B,10)", true, "3221225472", 16});
}

// The share is rounded to two decimals, unlike the free share of a drive, which is cut: 2 of 3
// gives 66,67. The pair around 99.995 percent shows the edge, 999949 giving 99,99 and 999951
// giving 100,00. An empty total gives 0,00 and no division by zero.
TEST_F(QueueFields, PercentIsSixCharactersWithADecimalComma) {
  struct {
    int64_t Entry, Total;
    const char* Text;
  } const cases[] = {
      {1000, 1000, "100,00"},  {45678, 100000, " 45,68"}, {55, 1000, "  5,50"},
      {1, 3, " 33,33"},        {2, 3, " 66,67"},          {1, 8, " 12,50"},
      {0, 1000, "  0,00"},     {0, 0, "  0,00"},          {999949, 1000000, " 99,99"},
      {999951, 1000000, "100,00"},
  };
  for (const auto& c : cases) {
    Queue().Current().NetMailSize = c.Entry;
    // The other kinds are cleared so that the entry's whole size is the number of the case.
    Queue().Current().ArcMailSize = Queue().Current().FilesSize = 0;
    Queue().Totals.TotalSize = c.Total;
    ExpectField(kwPercent, {"@PERCENT", true, c.Text, 7});
  }
}

TEST_F(QueueFields, Flags) {
  // The flags are copied as they stand, blanks included, while @PFLAGS gives their six-character
  // summary.
  ExpectField(kwFlags, {"@FLAGS", true, "b CI NHR", 5});
  ExpectField(kwPFlags, {"@PFLAGS", true, " INHRb", 6});
}

TEST(FlavourSummary, StrongestCrashClassThenNormalHoldRequestThenBusy) {
  struct {
    const char* Flags;
    const char* Summary;
  } const cases[] = {
      {"b CI NHR", " INHRb"}, {"      H ", "    H "}, {"        ", "      "},
      {"  C D   ", "    C "}, {"   ID   ", "    I "}, {"  CI    ", "    I "},
      {"  CID   ", "    I "}, {"    D   ", "    D "}, {"b C  N  ", "   CNb"},
      {"       R", "    R "}, {"b   DNH ", "  DNHb"},  {"  CIDNHR", " INHR "},
      // The strength order holds wherever the letters stand.
      {"  I C   ", "    I "}, {"  D C   ", "    C "}, {"  I D   ", "    I "},
  };
  for (const auto& c : cases) EXPECT_EQ(FlavourSummary(c.Flags), c.Summary) << c.Flags;
}

// Parameters are checked even without an entry, so a malformed field is still refused. A
// well-formed one gives blanks in its own width, whether from a parameter or fixed, such as 6 for
// @PERCENT and 11 for @CDAYTIME. The totals and the queue count need no cursor and show 0.
TEST(QueueFieldsWithoutEntry, WellFormedFieldsAreBlankInTheirLayout) {
  tTestEnvironment env;
  ASSERT_FALSE(Queue().HasCursor());
  const struct {
    tKeyword Kw;
    tFieldCase Case;
  } cases[] = {
      {kwNode, {"@NODE(L,20)", true, std::string(20, ' '), 10}},
      {kwNode, {"@NODE(R,05)", false, "", 0}},
      {kwMSize, {"@MSIZE(R,NAF,.,B,12)", true, std::string(12, ' '), 19}},
      {kwMSize, {"@MSIZE(R,NAFN,.,B,12)", false, "", 0}},
      {kwCFiles, {"@CFILES(L,NA,5)", true, std::string(5, ' '), 14}},
      {kwPercent, {"@PERCENT", true, std::string(6, ' '), 7}},
      {kwFlags, {"@FLAGS", true, std::string(8, ' '), 5}},
      {kwPFlags, {"@PFLAGS", true, std::string(6, ' '), 6}},
      {kwFDays, {"@FDAYS(30,-)", true, "  ", 11}},
      {kwFDays, {"@FDAYS(05,-)", false, "", 0}},
      {kwCDays, {"@CDAYS(R,3)", true, "   ", 10}},
      {kwFromDay, {"@FROMDAY", true, std::string(10, ' '), 7}},
      {kwCDayTime, {"@CDAYTIME(1,*)", true, std::string(11, ' '), 13}},
      {kwTSize, {"@TSIZE(R,NAF,.,B,3)", true, "  0", 18}},
      {kwTFiles, {"@TFILES(R,NAF,3)", true, "  0", 15}},
      {kwQueue, {"@QUEUE", true, "  0", 5}},
  };
  for (const auto& c : cases) ExpectField(c.Kw, c.Case);
}

}  // namespace
