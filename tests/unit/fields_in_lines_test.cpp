// Fields inside template lines: what ExpandLine makes of the handlers'
// texts and Consumed counts, well formed and malformed.
#include "template/expansion.h"
#include "template/report_generation.h"
#include "template/template_state.h"
#include "unit/fields_test_support.h"

namespace {

class FieldsInLines : public ::testing::Test {
 protected:
  void SetUp() override {
    Env.Host.Now = {2026, 12, 20, 11, 0, 0, 0};
    // From 15 December 05:53 to the clock's 20 December 11:00 is 5 days and 05:07, the age shown
    // by the day fields below.
    tQueueEntry& entry = OnlyEntry(EntryDated(2026, 12, 15, 5, 53));
    entry.Address = {2, 5020, 100, 0};
    entry.NetMailSize = 1234567;
    entry.NetMailCount = 3;
    entry.ArcMailCount = 2;
    entry.Flags = "b CI NHR";
    // Twice the entry's net mail size, so that its share is exactly 50,00.
    Queue().Totals.TotalSize = 2469134;
  }
  // Returns the single report line made from the template line, without its closing CR. The count
  // is tested with EXPECT and an explicit return, since ASSERT works only in functions returning
  // void; the return also keeps index 0 from being read in an empty list.
  std::string Expanded(const std::string& line) {
    ReportLines().clear();
    ExpandLine(true, line);
    EXPECT_EQ(ReportLines().size(), 1u) << line;
    if (ReportLines().size() != 1) return std::string();
    std::string text = ReportLines()[0];
    if (!text.empty() && text.back() == '\r') text.pop_back();
    return text;
  }
  tTestEnvironment Env;
};

TEST_F(FieldsInLines, ARowOfQueueFields) {
  EXPECT_EQ(Expanded("|@NODE(L,14)|@MSIZE(R,NAF,.,B,10)|@PERCENT|@PFLAGS|@FDAYS(30,-)|"
                     "@CDAYTIME(1,*)|@CFILES(R,NA,2)|@FLAGS|@FROMDAY|"),
            "|2:5020/100.0  | 1.234.567| 50,00| INHRb| 5|*   5-05:07| 5|b CI NHR|"
            "15-12-2026|");
}

// A malformed field stays in the text as written and does not stop the line: after the refused
// @MSIZE, @CFILES still gives " 3".
TEST_F(FieldsInLines, MalformedFieldsAreCopiedAndWhatFollowsStillExpands) {
  const struct {
    const char* Line;
    const char* Text;
  } cases[] = {
      {"@NODE(R,05)", "@NODE(R,05)"},
      {"@MSIZE(R,NAFN,.,B,12)", "@MSIZE(R,NAFN,.,B,12)"},
      {"@MSIZE(R,NX,.,B,12)@CFILES(R,N,2)", "@MSIZE(R,NX,.,B,12) 3"},
      {"@FDAYS(05,x)@FDAYS(5,x)", "@FDAYS(05,x) 5"},
      {"@CDAYTIME(3,!!)", "@CDAYTIME(3,!!)"},
      {"@NODE(R,12", "@NODE(R,12"},
      {"x@NODE(R,12)", "x2:5020/100.0"},
      {"@NODE(R,12)@", "2:5020/100.0@"},
      {"@DSIZE(X,,M,10)", "@DSIZE(X,,M,10)"},
  };
  for (const auto& c : cases) EXPECT_EQ(Expanded(c.Line), c.Text) << c.Line;
}

TEST_F(FieldsInLines, DriveFieldsOfTheCurrentDrive) {
  tTestDrive drive;
  drive.Letter = 'C';
  drive.Label = "SYSTEM";
  drive.FileSystem = "NTFS";
  drive.Total = 3000;
  drive.Free = 1000;
  Env.Host.Drives = {drive};
  TemplateState().CurrentDrive = 'C';
  // "SYSTEM" is padded to 11, so five blanks of its own and the one of the template stand before
  // "NTFS".
  EXPECT_EQ(Expanded("@DLETTER: @DLABEL @DFS @DSIZE(R,.,B,6) @DFREE(L,,B,5)| @DPERCENT"),
            "C: SYSTEM      NTFS    3.000 1000 | 33,33%");
}

}  // namespace
