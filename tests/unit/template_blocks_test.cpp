/*
 * Runs short templates through Report and compares the output lines exactly, pinning down how IF,
 * QUEUEBEGIN and DRVINFOBEGIN blocks open, repeat, nest and close. Queue entries and drives have
 * to be added before Report is called, since conditions and repetitions read them from the
 * fixture. Nested IFs share one closing line, while a queue or drive block inside an IF uses up a
 * closing line of its own, even where the IF is skipped. Malformed openers open nothing and come
 * out as text.
 */
#include "template_fixture.h"
#include "support/case_names.h"

namespace {

using Lines = std::vector<std::string>;

// The queue starts empty, and several tests depend on that. Filling it is therefore an explicit
// call and not part of SetUp.
class TemplateBlocks : public tTemplateTest {
 protected:
  // The order matters, because tests expect nodes 1, 2 and 3 in sequence. Each address, such as
  // 2:5020/1.0, is exactly ten characters, so @NODE(L,10) prints it without padding.
  void ThreeEntries() {
    AddEntry(2, 5020, 1);
    AddEntry(2, 5020, 2);
    AddEntry(2, 5020, 3);
  }
};

struct tIfCase {
  // The whole template line, so it may carry text before or after the condition.
  const char* Opener;
  int Entries;
  bool Kept;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of tIfCase.
// Without it a failing case is shown as raw bytes.
void PrintTo(const tIfCase& c, std::ostream* os) { *os << c.Opener << " " << c.Entries; }

class TemplateIfCondition : public TemplateBlocks,
                            public ::testing::WithParamInterface<tIfCase> {};

TEST_P(TemplateIfCondition, KeepsOrSkipsTheBody) {
  for (int i = 0; i < GetParam().Entries; ++i) AddEntry(1, 1, uint16_t(i));
  const Lines report =
      Report(Lines{"before", GetParam().Opener, "body @QUEUE", "@END", "after"});
  if (GetParam().Kept) {
    // Two spaces plus the number match the three-column count only for a single digit. A kept case
    // with ten or more entries would need different padding here.
    EXPECT_EQ(report, Lines({"before", "body " + std::string(2, ' ') +
                                           std::to_string(GetParam().Entries),
                             "after"}));
  } else {
    EXPECT_EQ(report, Lines({"before", "after"}));
  }
}

// The comparisons are tried at or next to their boundary, where a wrong operator shows. An unknown
// or empty operator still makes a well-formed opener, but its condition is false: != with 3
// entries skips the body. Text around a valid opener is dropped. Openers repeat with different
// counts, so the count must be part of the case name to keep names unique.
INSTANTIATE_TEST_SUITE_P(
    , TemplateIfCondition,
    ::testing::Values(tIfCase{"@IF(@QUEUE,>,0)", 3, true},
                      tIfCase{"@IF(@QUEUE,>,0)", 0, false},
                      tIfCase{"@if(@queue,>=,3)", 3, true},
                      tIfCase{"@IF(@QUEUE,>=,3)", 2, false},
                      tIfCase{"@IF(@QUEUE,=,2)", 2, true},
                      tIfCase{"@IF(@QUEUE,=,2)", 3, false},
                      tIfCase{"@IF(@QUEUE,<,1)", 0, true},
                      tIfCase{"@IF(@QUEUE,<,1)", 1, false},
                      tIfCase{"@IF(@QUEUE,<>,1)", 2, true},
                      tIfCase{"@IF(@QUEUE,<>,1)", 1, false},
                      tIfCase{"@IF(@QUEUE,<=,1)", 1, true},
                      tIfCase{"@IF(@QUEUE,<=,1)", 2, false},
                      tIfCase{"@IF(@QUEUE,>,-1)", 0, true},
                      tIfCase{"@IF(@QUEUE,<,-2147483648)", 0, false},
                      tIfCase{"@IF(@QUEUE,<,2147483647)", 5, true},
                      tIfCase{"@IF(@QUEUE,!=,0)", 3, false},
                      tIfCase{"@IF(@QUEUE,,0)", 3, false},
                      tIfCase{"text @IF(@QUEUE,>,0) ignored", 1, true},
                      tIfCase{"@IF(@QUEUE,>,0)trailing text", 0, false}),
    VNT_CASE_NAMES([](const tIfCase& c) { return c.Opener + std::to_string(c.Entries); }));

// A queue of 65,536 entries is not empty, and larger counts print in full.
TEST_F(TemplateBlocks, QueueCountsBeyondSixteenBits) {
  // Cut to 16 bits, 65536 would become 0 and 73623 would become 8087. The first would look empty,
  // and both would fail the test against 65535.
  for (const size_t entries : {size_t{65536}, size_t{73623}}) {
    // The new entries keep default values, because this template reads only their number.
    Queue().Entries.resize(entries);
    Queue().First();
    EXPECT_EQ(Report(Lines{"@IF(@QUEUE,>,0)", "@QUEUE", "@END", "@IF(@QUEUE,=,0)", "empty",
                           "@END", "@IF(@QUEUE,>,65535)", "many", "@END"}),
              Lines({std::to_string(entries), "many"}));
  }
}

// Malformed openers are text: the line is output, QUEUE inside it is
// expanded, the body lines are ordinary and the closing line yields nothing.
class TemplateMalformedIf : public TemplateBlocks,
                            public ::testing::WithParamInterface<const char*> {
};

// The expected line is built from the opener by replacing the six characters of @QUEUE with the
// count. Thus @IF(@QUEUEX,>,0) becomes @IF(  3X,>,0): the field is recognised even with a letter
// right behind it.
TEST_P(TemplateMalformedIf, IsCopiedAsText) {
  ThreeEntries();
  const std::string opener = GetParam();
  std::string expanded = opener;
  const size_t at = expanded.find("@QUEUE");
  // Some openers contain no @QUEUE, and replace throws when given npos.
  if (at != std::string::npos) expanded.replace(at, 6, "  3");
  EXPECT_EQ(Report(Lines{opener, "body", "@END", "after"}),
            Lines({expanded, "body", "after"}));
}

// The number must be in plain form: no space, leading zero, plus sign or negative zero. 2147483648
// is one more than the largest accepted value. A three-character operator makes the line text,
// unlike the unknown != above.
INSTANTIATE_TEST_SUITE_P(
    , TemplateMalformedIf,
    ::testing::Values("@IF(@QUEUE, >, 0)", "@IF(@QUEUE,>,03)",
                      "@IF(@QUEUE,<>>,0)", "@IF(@QUEUE,>,+1)",
                      "@IF(@QUEUE,>,-0)", "@IF(@QUEUE,>,2147483648)",
                      "@IF(@QUEUE,>,)", "@IF(@QUEUE,>,0", "@IF(@QUEUE,>,",
                      "@IF(@QUEUE,>", "@IF(@QUEUE", "@IF @QUEUE",
                      "@IF(@QUEUEX,>,0)", "@IF( @QUEUE,>,0)", "@IF",
                      "@IF(@NODE,=,0)"),
    VNT_CASE_NAMES([](const char* opener) { return std::string(opener); }));

// The queue is empty, so the outer IF skips. The rule that malformed openers are text applies only
// where text is being output.
TEST_F(TemplateBlocks, MalformedIfInsideASkippedRegionIsNotOutput) {
  EXPECT_EQ(Report(Lines{"@IF(@QUEUE,>,0)", "@IF(@QUEUE, >, 0)", "@END",
                         "after"}),
            Lines({"after"}));
}

// B stays hidden although its own condition is true, because the outer IF is false. The first @END
// closes both, so C appears, and the second has nothing left to close.
TEST_F(TemplateBlocks, NestedIfInnerClosingLineEndsBoth) {
  ThreeEntries();
  EXPECT_EQ(Report(Lines{"@IF(@QUEUE,=,0)", "A", "@IF(@QUEUE,>,0)", "B",
                         "@END", "C", "@END", "D"}),
            Lines({"C", "D"}));
}

// Past a hundred open blocks an opener is still a block, so a deep nest
// closed by one END is as well formed as a shallow one.
TEST_F(TemplateBlocks, HundredAndOneNestedIfsClosedByOneEnd) {
  ThreeEntries();
  Lines kept, skipped;
  for (int i = 1; i <= 101; ++i) {
    kept.push_back("@IF(@QUEUE,>,0)");
    kept.push_back("level " + std::to_string(i));
    // Only the innermost condition differs from the kept template, so exactly one level line
    // should disappear.
    skipped.push_back(i == 101 ? "@IF(@QUEUE,=,0)" : "@IF(@QUEUE,>,0)");
    skipped.push_back("level " + std::to_string(i));
  }
  for (Lines* t : {&kept, &skipped}) {
    t->push_back("@END");
    t->push_back("after @QUEUE");
  }
  Lines expected;
  for (int i = 1; i <= 101; ++i) expected.push_back("level " + std::to_string(i));
  expected.push_back("after   3");
  EXPECT_EQ(Report(kept), expected);
  // The last element is the line after the block, so the one before it is "level 101". The kept
  // template must be compared before this erase.
  expected.erase(expected.end() - 2);  // the innermost body is skipped
  EXPECT_EQ(Report(skipped), expected);
}

// The queue is empty, so the body is skipped. If either near miss closed the block, y or z would
// appear in the report.
TEST_F(TemplateBlocks, ClosingLineMustBeExactlyEnd) {
  // "@end" closes; " @END" and "@END " do not (and yield nothing).
  EXPECT_EQ(Report(Lines{"@IF(@QUEUE,>,0)", "x", "@END ", "y", " @END",
                         "z", "@end", "after"}),
            Lines({"after"}));
}

// The first @END belongs to the hidden queue block, so "hidden" stays hidden. The walk still moves
// through the entries, which is why the @NODE after the blocks prints the third one.
TEST_F(TemplateBlocks, SkippedRegionStillWalksQueueBlocks) {
  ThreeEntries();
  EXPECT_EQ(Report(Lines{"@IF(@QUEUE,<,0)", "@QUEUEBEGIN", "@NODE(L,1)x",
                         "@END", "hidden", "@END", "@NODE(L,10)|"}),
            Lines({"2:5020/3.0|"}));
  // The cursor counts from zero, so 2 is the last of three entries and not a position past the
  // end.
  EXPECT_EQ(Queue().Cursor, 2u);
}

TEST_F(TemplateBlocks, FieldBeforeABlockKeywordInASkippedRegion) {
  // The QUEUEBEGIN on the same line as a field is still a block there, so
  // its closing line does not end the IF.
  ThreeEntries();
  EXPECT_EQ(Report(Lines{"@IF(@QUEUE,<,0)", "List of @QUEUE: @QUEUEBEGIN",
                         "@NODE(L,10)", "@END", "still hidden", "@END",
                         "after"}),
            Lines({"after"}));
}

// Text after the keyword on the opener line is dropped. After the block the last entry stays
// current, so the tail prints node 3.
TEST_F(TemplateBlocks, QueueBlockOverThreeEntries) {
  ThreeEntries();
  EXPECT_EQ(Report(Lines{"head", "@QUEUEBEGIN ignored @QUEUE", "[@NODE(L,10)]",
                         "-", "@END", "tail @NODE(L,10)"}),
            Lines({"head", "[2:5020/1.0]", "-", "[2:5020/2.0]", "-",
                   "[2:5020/3.0]", "-", "tail 2:5020/3.0"}));
}

// An empty queue still gives one pass, unlike a drive block without a usable drive, which gives
// none. Templates need an IF to suppress the body.
TEST_F(TemplateBlocks, QueueBlockOverAnEmptyQueueRunsOnce) {
  EXPECT_EQ(Report(Lines{"head", "@QUEUEBEGIN", "line @QUEUE", "@END", "tail"}),
            Lines({"head", "line   0", "tail"}));
}

TEST_F(TemplateBlocks, QueueBlockClosingOnTheLastLine) {
  EXPECT_EQ(Report(Lines{"@QUEUEBEGIN", "line", "@END"}), Lines({"line"}));
  ThreeEntries();
  EXPECT_EQ(Report(Lines{"@QUEUEBEGIN", "line", "@END"}).size(), 3u);
}

// The first block leaves the queue at its last entry, so the second must go back to the first
// entry before its first pass.
TEST_F(TemplateBlocks, EveryQueueBlockCoversTheWholeQueue) {
  ThreeEntries();
  EXPECT_EQ(Report(Lines{"@QUEUEBEGIN", "@NODE(L,10)", "@END", "@QUEUEBEGIN",
                         "#@NODE(L,10)", "@END"}),
            Lines({"2:5020/1.0", "2:5020/2.0", "2:5020/3.0", "#2:5020/1.0",
                   "#2:5020/2.0", "#2:5020/3.0"}));
}

TEST_F(TemplateBlocks, QueueBlockInsideAnIf) {
  ThreeEntries();
  EXPECT_EQ(Report(Lines{"@IF(@QUEUE,>,0)", "Nodes:", "@QUEUEBEGIN",
                         "@NODE(L,10)", "@END", "Total @QUEUE", "@END",
                         "@IF(@QUEUE,=,0)", "Nothing waits", "@END"}),
            Lines({"Nodes:", "2:5020/1.0", "2:5020/2.0", "2:5020/3.0",
                   "Total   3"}));
}

TEST_F(TemplateBlocks, IfInsideAQueueBlockClosesBoth) {
  ThreeEntries();
  // The IF's closing line ends the repetition too; the line after it
  // comes out once, after the block, and the second closing line is stray.
  EXPECT_EQ(Report(Lines{"@QUEUEBEGIN", "@IF(@QUEUE,>,0)", "@NODE(L,10)",
                         "@END", "once", "@END", "tail"}),
            Lines({"2:5020/1.0", "2:5020/2.0", "2:5020/3.0", "once", "tail"}));
}

// The inner opener is printed on each of the three passes and needs no closing line. The first
// @END therefore ends the repetition, y comes out once, and the second @END yields nothing.
TEST_F(TemplateBlocks, QueueBlockInsideAQueueBlockIsText) {
  ThreeEntries();
  EXPECT_EQ(Report(Lines{"@QUEUEBEGIN", "@QUEUEBEGIN", "x", "@END", "y",
                         "@END"}),
            Lines({"@QUEUEBEGIN", "x", "@QUEUEBEGIN", "x", "@QUEUEBEGIN", "x",
                   "y"}));
}

TEST_F(TemplateBlocks, MissingClosingLineRunsToTheEndOnce) {
  ThreeEntries();
  EXPECT_EQ(Report(Lines{"a", "@IF(@QUEUE,>,0)", "b", "c"}),
            Lines({"a", "b", "c"}));
  EXPECT_EQ(Report(Lines{"a", "@IF(@QUEUE,=,0)", "b", "c"}), Lines({"a"}));
  // The end of the template acts as the closing line, but the body is still repeated for all three
  // entries.
  EXPECT_EQ(Report(Lines{"@QUEUEBEGIN", "@NODE(L,10)"}),
            Lines({"2:5020/1.0", "2:5020/2.0", "2:5020/3.0"}));
}

TEST_F(TemplateBlocks, OpenerOnTheLastLine) {
  EXPECT_EQ(Report(Lines{"a", "@IF(@QUEUE,=,0)"}), Lines({"a"}));
  EXPECT_EQ(Report(Lines{"a", "@QUEUEBEGIN"}), Lines({"a"}));
  // A block without a body yields no line at all, not even a blank one.
  EXPECT_EQ(Report(Lines{"@QUEUEBEGIN"}), Lines());
}

TEST_F(TemplateBlocks, SecondBlockKeywordOnAnOpenerLineIsIgnored) {
  ThreeEntries();
  // With three entries, a single x shows that the queue block was not opened.
  EXPECT_EQ(Report(Lines{"@IF(@QUEUE,>,0) @QUEUEBEGIN", "x", "@END", "y"}),
            Lines({"x", "y"}));
  // The second condition is false, yet x is kept: the first keyword alone decides.
  EXPECT_EQ(Report(Lines{"@IF(@QUEUE,>,0)@IF(@QUEUE,=,0)", "x", "@END"}),
            Lines({"x"}));
}

// Drives.
class TemplateDriveBlocks : public TemplateBlocks {
 protected:
  // The set covers a drive below C, gaps between letters, a drive that fails and the last letter.
  // The queue stays empty, so @IF(@QUEUE,>,0) skips here.
  void SetUp() override {
    AddDrive('A', 1440000, 1000);
    AddDrive('C', 1000, 500);
    AddDrive('D', 3000, 1000);
    AddDrive('E', 100, 0, /*basicFails=*/true);  // no medium
    AddDrive('Z', 100, 100);
  }
  // The head and tail lines show that the surrounding text comes out once, even when no drive
  // gives a pass.
  Lines Passes(const std::string& opener) {
    return Report(Lines{"head", opener, "drive @DLETTER", "@END", "tail"});
  }
};

// Letters are accepted in lower case, and the passes follow the alphabet, not the order in the
// list.
TEST_F(TemplateDriveBlocks, ListedDrivesInAscendingOrder) {
  EXPECT_EQ(Passes("@DRVINFOBEGIN(d,c)"),
            Lines({"head", "drive C", "drive D", "tail"}));
}

TEST_F(TemplateDriveBlocks, EachDriveOnce) {
  EXPECT_EQ(Passes("@DRVINFOBEGIN(C,C)"), Lines({"head", "drive C", "tail"}));
  EXPECT_EQ(Passes("@DRVINFOBEGIN(C,*)"),
            Lines({"head", "drive C", "drive D", "drive Z", "tail"}));
}

// A has to be named, because the star starts at C. E is covered by the star but gives no pass, as
// its query fails.
TEST_F(TemplateDriveBlocks, StarCoversCToZ) {
  EXPECT_EQ(Passes("@DRVINFOBEGIN(*)"),
            Lines({"head", "drive C", "drive D", "drive Z", "tail"}));
  EXPECT_EQ(Passes("@DRVINFOBEGIN(A,*)"),
            Lines({"head", "drive A", "drive C", "drive D", "drive Z",
                   "tail"}));
}

TEST_F(TemplateDriveBlocks, MissingDriveSkipsTheBody) {
  EXPECT_EQ(Passes("@DRVINFOBEGIN(Q)"), Lines({"head", "tail"}));
  // An empty list is still a valid opener: it gives no passes and is not copied as text.
  EXPECT_EQ(Passes("@DRVINFOBEGIN("), Lines({"head", "tail"}));
}

TEST_F(TemplateDriveBlocks, DriveWithoutMediumYieldsNoLines) {
  EXPECT_EQ(Passes("@DRVINFOBEGIN(E)"), Lines({"head", "tail"}));
  // A failing drive in the middle does not stop the passes for later ones.
  EXPECT_EQ(Passes("@DRVINFOBEGIN(D,E,Z)"),
            Lines({"head", "drive D", "drive Z", "tail"}));
}

TEST_F(TemplateDriveBlocks, CurrentDriveKeepsTheLastDrive) {
  Passes("@DRVINFOBEGIN(C,D)");
  EXPECT_EQ(TemplateState().CurrentDrive, 'D');
}

// The keyword must start the line, and each item is a letter followed by a comma or closing
// bracket. C1 and C;D break that, and in C)XY the leftover XY is read as another, invalid pair.
TEST_F(TemplateDriveBlocks, MalformedOpenersAreText) {
  for (const char* opener :
       {" @DRVINFOBEGIN(C)", "@DRVINFOBEGIN(C1)", "@DRVINFOBEGIN C",
        "@DRVINFOBEGIN(C)XY", "@DRVINFOBEGIN(C;D)", "x@DRVINFOBEGIN(C)"}) {
    // Several reports run within one test, so the state is reset to keep one opener from affecting
    // the next.
    ResetTemplateState();
    EXPECT_EQ(Report(Lines{opener, "body", "@END", "tail"}),
              Lines({opener, "body", "tail"}))
        << opener;
  }
}

TEST_F(TemplateDriveBlocks, QueueFieldInAMalformedOpenerIsExpanded) {
  AddEntry(1, 2, 3);
  EXPECT_EQ(Report(Lines{"@DRVINFOBEGIN(C1) @QUEUE", "@END"}),
            Lines({"@DRVINFOBEGIN(C1)   1"}));
}

TEST_F(TemplateDriveBlocks, OddButWellFormedItemLists) {
  // Items are pairs from the 15th character; a single character left at
  // the end of the line is not read.
  EXPECT_EQ(Passes("@DRVINFOBEGIN(C)x"), Lines({"head", "drive C", "tail"}));
  // The opener takes 14 characters, so C and its comma form the first pair. D is left without a
  // partner and gets no pass, although the drive exists.
  EXPECT_EQ(Passes("@DRVINFOBEGIN(C,D"), Lines({"head", "drive C", "tail"}));
}

// The first @END closes the hidden drive block and the second closes the IF, so "hidden" is not
// output.
TEST_F(TemplateDriveBlocks, DriveBlockInsideASkippedIf) {
  EXPECT_EQ(Report(Lines{"@IF(@QUEUE,>,0)", "@DRVINFOBEGIN(*)", "@DLETTER",
                         "@END", "hidden", "@END", "tail"}),
            Lines({"tail"}));
}

// The percentage is the free share with a decimal comma: 500 of 1000 gives 50,00% and 1000 of 3000
// gives 33,33%.
TEST_F(TemplateDriveBlocks, DriveFieldsOfEachPass) {
  EXPECT_EQ(Report(Lines{"@DRVINFOBEGIN(C,D)", "@DLETTER: @DPERCENT", "@END"}),
            Lines({"C: 50,00%", "D: 33,33%"}));
}

TEST_F(TemplateDriveBlocks, MaskIsReadAtTheOpener) {
  // A drive that the mask does not list is never queried.
  Env.Host.Drives.clear();
  // C is now the only drive. A, B and D are listed but absent and give no pass, while C, covered
  // by both its letter and the star, gives one.
  AddDrive('C', 10, 5);
  EXPECT_EQ(Passes("@DRVINFOBEGIN(A,B,C,D,*)"),
            Lines({"head", "drive C", "tail"}));
}

}  // namespace
