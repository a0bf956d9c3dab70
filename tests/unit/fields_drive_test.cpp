// The drive fields over substituted drives, with the FAT32 rule.
#include "platform/win32/fat32_rule.h"
#include "template/template_state.h"
#include "unit/fields_test_support.h"

namespace {

// The extended figures and the failure flags keep their defaults here, so SetUp sets them on the
// finished list by index.
tTestDrive Drive(char letter, const std::string& label, const std::string& fs,
                 int64_t total, int64_t free) {
  tTestDrive drive;
  drive.Letter = letter;
  drive.Label = label;
  drive.FileSystem = fs;
  drive.Total = total;
  drive.Free = free;
  return drive;
}

class DriveFields : public ::testing::Test {
 protected:
  void SetUp() override {
    // The order is part of the fixture: SetUp and the tests reach a drive by its index (0 is C, 1
    // is D, 4 is G), while the fields find it by its letter. A new drive belongs at the end.
    Env.Host.Drives = {
        Drive('C', "SYSTEM", "NTFS", 3000, 1000),
        Drive('D', "", "FAT32", 2147450880, 2000000000),
        Drive('E', "ABCDEFGHIJKLMN", "FAT32", 2147450880, 1000000),
        Drive('F', "", "Unknown", 0, 0),
        Drive('G', "DATA", "ext4", 10000, 507),
        Drive('H', "EMPTY", "FAT", 0, 0),
    };
    // Larger than 32 bits can hold and different from D's basic figures, so the expanded text
    // shows which of the two queries answered.
    Env.Host.Drives[1].ExtendedTotal = 8000000000;
    Env.Host.Drives[1].ExtendedFree = 5000000000;
    Env.Host.Drives[2].ExtendedFails = true;
    Env.Host.Drives[3].BasicFails = true;
  }
  void On(char letter) { TemplateState().CurrentDrive = letter; }
  tTestEnvironment Env;
};

// The name has to begin with "FAT32" in capitals: "FAT32X" passes, "FAT3" and "fat32" do not.
// Without the extended query on the system even "FAT32" stays with the basic one.
TEST(Fat32Rule, ExtendedQueryOnlyForFat32WhenAvailable) {
  struct {
    const char* Name;
    bool Available, Use;
  } const cases[] = {
      {"FAT32", true, true},   {"FAT32", false, false}, {"FAT32X", true, true},
      {"FAT", true, false},    {"FAT3", true, false},   {"NTFS", true, false},
      {"fat32", true, false},  {"", true, false},       {"Unknown", true, false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(UseExtendedQuery(c.Name, c.Available), c.Use) << c.Name << " " << c.Available;
}

// A label fills 11 characters: "SYSTEM" gets five blanks and the 14 letters of E are cut after
// "K". The text for a missing label is aligned to the right instead. The file system is padded to
// six but not cut, so "Unknown" keeps its seven letters. The last number of a case counts the
// characters after the "@", 7 for "DLETTER".
TEST_F(DriveFields, LetterLabelAndFileSystem) {
  const struct {
    char Drive;
    tKeyword Kw;
    tFieldCase Case;
  } cases[] = {
      {'C', kwDLetter, {"@DLETTER", true, "C", 7}},
      {'C', kwDLabel, {"@DLABEL", true, "SYSTEM     ", 6}},
      {'D', kwDLabel, {"@dlabel", true, "   No label", 6}},
      {'E', kwDLabel, {"@DLABEL", true, "ABCDEFGHIJK", 6}},
      {'C', kwDfs, {"@DFS", true, "NTFS  ", 3}},
      {'D', kwDfs, {"@DFS", true, "FAT32 ", 3}},
      {'G', kwDfs, {"@DFS", true, "ext4  ", 3}},
      {'F', kwDfs, {"@DFS", true, "Unknown", 3}},
  };
  for (const auto& c : cases) {
    On(c.Drive);
    ExpectField(c.Kw, c.Case);
  }
}

// Digits past the second decimal are dropped: 2 of 3 gives 66,66 and not 66,67. A whole part of
// one digit gets a leading blank, a total of zero gives 0,00, and a free size above the total is
// held at 100,00.
TEST_F(DriveFields, PercentIsTheTruncatedFreeShareOfTheBasicQuery) {
  const struct {
    int64_t Total, Free;
    const char* Text;
  } cases[] = {
      {3000, 1000, "33,33%"},   {10000, 507, " 5,07%"}, {10000, 4530, "45,30%"},
      {3000, 0, " 0,00%"},      {3000, 3000, "100,00%"}, {3, 2, "66,66%"},
      {0, 0, " 0,00%"},         {1000, 5000, "100,00%"},
  };
  On('G');
  for (const auto& c : cases) {
    Env.Host.Drives[4].Total = c.Total;
    Env.Host.Drives[4].Free = c.Free;
    ExpectField(kwDPercent, {"@DPERCENT", true, c.Text, 8});
  }
}

// Sizes are cut down to the unit: 1000 bytes are 0 K and 3000 bytes are 0,00 M. In "(R,,,B,5)" the
// separator is itself a comma, hence "3,000". Width 0 is well formed and gives no text, and a huge
// width stops at 255 characters, here 4 digits and 251 blanks. A width with a leading zero or a
// plus sign makes the whole field malformed.
TEST_F(DriveFields, SizeAndFreeParameters) {
  On('C');
  const struct {
    tKeyword Kw;
    tFieldCase Case;
  } cases[] = {
      {kwDSize, {"@DSIZE(R,.,B,6)", true, " 3.000", 14}},
      {kwDSize, {"@DSIZE(R,.,B,10)", true, "     3.000", 15}},
      {kwDSize, {"@DSIZE(R,,B,10)", true, "      3000", 14}},
      {kwDFree, {"@dfree(l,,b,6)", true, "1000  ", 13}},
      {kwDFree, {"@DFREE(R,,K,3)", true, "  0", 13}},
      {kwDSize, {"@DSIZE(R,,M,6)", true, "  0,00", 13}},
      {kwDSize, {"@DSIZE(R,,,B,5)", true, "3,000", 14}},
      {kwDSize, {"@DSIZE(R,,B,0)", true, "", 13}},
      {kwDSize, {"@DSIZE(L,,B,2147483647)", true, "3000" + std::string(251, ' '), 22}},
      {kwDSize, {"@DSIZE(X,,M,10)", false, "", 0}},
      {kwDSize, {"@DSIZE(R,,G,10)", false, "", 0}},
      {kwDSize, {"@DSIZE(R,,M,010)", false, "", 0}},
      {kwDSize, {"@DSIZE(R,,M,+10)", false, "", 0}},
      {kwDSize, {"@DSIZE(R,,M,)", false, "", 0}},
      {kwDSize, {"@DSIZE(R,M,10)", false, "", 0}},
      {kwDSize, {"@DSIZE(R,..,M,10)", false, "", 0}},
      {kwDSize, {"@DSIZE(R,,M10)", false, "", 0}},
      {kwDFree, {"@DFREE(R,,M,10", false, "", 0}},
      {kwDFree, {"@DFREE", false, "", 0}},
  };
  for (const auto& c : cases) ExpectField(c.Kw, c.Case);
}

TEST_F(DriveFields, WideValuesWithSeparators) {
  On('D');  // answered by the basic query: no extended query on this system
  // 2147450880 / 1048576 is 2047.96875, shown as 2.047,96 because the rest is dropped. That is 8
  // characters, so width 10 adds two blanks.
  ExpectField(kwDSize, {"@DSIZE(R,.,M,10)", true, "  2.047,96", 15});
  ExpectField(kwDFree, {"@DFREE(L, ,K,12)", true, "1 953 125   ", 15});
  // A number too wide for its field loses its last digits, even when aligned to the right.
  ExpectField(kwDSize, {"@DSIZE(R,,B,3)", true, "214", 13});
}

TEST_F(DriveFields, Fat32DriveUsesTheExtendedQueryWhenTheSystemHasIt) {
  Env.Host.ExtendedQuery = true;
  On('D');
  ExpectField(kwDSize, {"@DSIZE(R,,B,10)", true, "8000000000", 14});
  ExpectField(kwDFree, {"@DFREE(R,,B,10)", true, "5000000000", 14});
  // The free share always comes from the basic query.
  ExpectField(kwDPercent, {"@DPERCENT", true, "93,13%", 8});
}

TEST_F(DriveFields, FailingExtendedQueryFallsBackToTheBasicOne) {
  // Without this the extended query would not be tried for E, and its failure would go untested.
  Env.Host.ExtendedQuery = true;
  On('E');
  ExpectField(kwDSize, {"@DSIZE(R,,B,10)", true, "2147450880", 14});
  ExpectField(kwDFree, {"@DFREE(R,,B,7)", true, "1000000", 13});
}

TEST_F(DriveFields, OtherFileSystemsNeverUseTheExtendedQuery) {
  Env.Host.ExtendedQuery = true;
  // Small figures that would show up at once as " 999" and "  99" if the NTFS drive were asked
  // through the extended query.
  Env.Host.Drives[0].ExtendedTotal = 999;
  Env.Host.Drives[0].ExtendedFree = 99;
  On('C');
  ExpectField(kwDSize, {"@DSIZE(R,,B,4)", true, "3000", 13});
  ExpectField(kwDFree, {"@DFREE(R,,B,4)", true, "1000", 13});
}

TEST_F(DriveFields, ValuesAreQueriedForEveryField) {
  On('C');
  ExpectField(kwDFree, {"@DFREE(R,,B,4)", true, "1000", 13});
  // Changed between two expansions of the same field: a value kept from the first would still read
  // 1000.
  Env.Host.Drives[0].Free = 999;
  ExpectField(kwDFree, {"@DFREE(R,,B,4)", true, " 999", 13});
}

// The letter does not depend on the query and still appears. Sizes and percentage become blanks of
// their usual width, so the columns of a report stay in line, and malformed parameters are refused
// as on a working drive.
TEST_F(DriveFields, FailingDriveYieldsBlanksNoLabelAndUnknown) {
  On('F');
  ExpectField(kwDLetter, {"@DLETTER", true, "F", 7});
  ExpectField(kwDLabel, {"@DLABEL", true, "   No label", 6});
  ExpectField(kwDfs, {"@DFS", true, "Unknown", 3});
  ExpectField(kwDSize, {"@DSIZE(R,.,M,10)", true, std::string(10, ' '), 15});
  ExpectField(kwDFree, {"@DFREE(L,,B,4)", true, "    ", 13});
  ExpectField(kwDPercent, {"@DPERCENT", true, std::string(6, ' '), 8});
  ExpectField(kwDSize, {"@DSIZE(R,,G,10)", false, "", 0});
}

TEST_F(DriveFields, BeforeAnyDriveBlockTheFieldsAreBlank) {
  // The blanks below depend on no drive being current, so this is checked first. Unlike a failing
  // drive, this state gives 11 blanks for the label and not "No label".
  ASSERT_EQ(TemplateState().CurrentDrive, 0);
  ExpectField(kwDLetter, {"@DLETTER", true, " ", 7});
  ExpectField(kwDLabel, {"@DLABEL", true, std::string(11, ' '), 6});
  ExpectField(kwDfs, {"@DFS", true, std::string(6, ' '), 3});
  ExpectField(kwDPercent, {"@DPERCENT", true, std::string(6, ' '), 8});
  ExpectField(kwDSize, {"@DSIZE(R,,B,5)", true, std::string(5, ' '), 13});
  ExpectField(kwDSize, {"@DSIZE(R,,B,05)", false, "", 0});
}

}  // namespace
