// The report line's own text buffer and the number writers onto it, against
// the std::string texts they stand for.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "config/text.h"
#include "template/field_layout.h"
#include "template/line_text.h"

namespace {

// Each step is done on a std::string as well, which serves as the model; a new operation has to be
// added to both sides.
TEST(LineText, AppendsInsertsAndCutsAsAString) {
  tLineText line;
  std::string expected;
  line += "Node ";
  expected += "Node ";
  line += std::string("2:5020/1");
  expected += "2:5020/1";
  line += '.';
  expected += '.';
  line.append(3, ' ');
  expected.append(3, ' ');
  line.append("0123456789", 4);
  expected.append("0123456789", 4);
  // Index 5 is right after "Node ", so the later cut to 7 leaves "Node **".
  line.insert(5, 2, '*');
  expected.insert(5, 2, '*');
  EXPECT_EQ(line.str(), expected);
  EXPECT_EQ(line.size(), expected.size());
  line.CutTo(7);
  EXPECT_EQ(line.str(), expected.substr(0, 7));
  // A cut beyond the size changes nothing and does not pad.
  line.CutTo(100);
  EXPECT_EQ(line.str(), expected.substr(0, 7));
  line.clear();
  EXPECT_TRUE(line.empty());
}

TEST(LineText, WhatGoesBeyondTheRoomIsDropped) {
  tLineText line;
  line.append(tLineText::Room - 2, 'a');
  // Two places are left, so b and c go in and d is lost: a text is cut, not refused.
  line += "bcd";
  line += 'e';
  line.append(5, 'f');
  // Nothing goes into a full line, not even at the front, and no character already there is pushed
  // out.
  line.insert(0, 3, 'g');
  ASSERT_EQ(line.size(), tLineText::Room);
  EXPECT_EQ(line.str(), std::string(tLineText::Room - 2, 'a') + "bc");

  // Padding just before the end of the room is still whole.
  line.clear();
  line.append(tLineText::Room - 10, 'a');
  line.append(6, ' ');
  line += "xyz";
  EXPECT_EQ(line.str(), std::string(tLineText::Room - 10, 'a') + "      xyz");
}

TEST(LineText, NumbersAsTheirTextFunctions) {
  for (uint64_t n : {uint64_t(0), uint64_t(9), uint64_t(10), uint64_t(65535),
                     uint64_t(4294967296), UINT64_MAX}) {
    tLineText line;
    // The x in front shows that the number is added after what the line holds.
    line += 'x';
    AppendDecimal(line, n);
    EXPECT_EQ(line.str(), "x" + std::to_string(n));
  }
  for (int64_t n : {int64_t(-5), int64_t(0), int64_t(7), int64_t(42), int64_t(99),
                    int64_t(100), int64_t(2026)}) {
    tLineText line;
    AppendTwoDigits(line, n);
    EXPECT_EQ(line.str(), TwoDigitText(n)) << n;
  }
  // Each of the 45 combinations gets a fresh line; the separators have no, one and two characters.
  for (tNumberUnit unit : {nfBytes, nfKilobytes, nfMegabytes}) {
    for (const char* separator : {"", ".", "::"}) {
      for (int64_t n : {int64_t(-3000000), int64_t(0), int64_t(1536), int64_t(123456789),
                        INT64_MAX}) {
        tLineText line;
        AppendNumber64(line, unit, separator, n);
        EXPECT_EQ(line.str(), FormatNumber64(unit, separator, n)) << n;
      }
    }
  }
}

}  // namespace
