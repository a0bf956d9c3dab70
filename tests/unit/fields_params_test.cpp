/*
 * Tests the pieces the field handlers share: reading a number parameter, aligning text to a width,
 * and looking at characters of a line by offset. Aligning is tested twice, first with fixed
 * examples and then by comparing the two functions that work on a tLineText with a plain version
 * of the rule over many lengths and widths.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "template/field_layout.h"
#include "template/field_params.h"

namespace {

// A number is accepted only in the form it would be printed in, so "05", "-0" and "+5" fail, as
// does anything outside 32 bits.
TEST(PlainDecimal, OnlyTheNumbersOwnDecimalText) {
  struct {
    const char* Text;
    bool Ok;
    int32_t Value;
  } const cases[] = {
      {"0", true, 0},           {"5", true, 5},
      {"20", true, 20},         {"-1", true, -1},
      {"2147483647", true, 2147483647},
      {"-2147483648", true, INT32_MIN},
      {"", false, 0},           {"-", false, 0},
      {"00", false, 0},         {"05", false, 0},
      {"-0", false, 0},         {"-05", false, 0},
      {"+5", false, 0},         {" 5", false, 0},
      {"5 ", false, 0},         {"5x", false, 0},
      {"2147483648", false, 0}, {"-2147483649", false, 0},
      {"99999999999", false, 0}, {"$1F", false, 0},
  };
  for (const auto& c : cases) {
    int32_t value = 12345;
    EXPECT_EQ(ParsePlainDecimal(c.Text, value), c.Ok) << '"' << c.Text << '"';
    // The value is compared only after success; what a refused text leaves in it is not laid down
    // here.
    if (c.Ok) {
      EXPECT_EQ(value, c.Value) << c.Text;
    }
  }
}

TEST(AlignText, CutsOrPadsAndStaysWithinALine) {
  EXPECT_EQ(AlignText("abc", true, 5), "  abc");
  EXPECT_EQ(AlignText("abc", false, 5), "abc  ");
  EXPECT_EQ(AlignText("abcdef", true, 3), "abc");
  EXPECT_EQ(AlignText("abc", true, 0), "");
  EXPECT_EQ(AlignText("abc", false, INT32_MIN), "");
  EXPECT_EQ(AlignText("abc", true, INT32_MAX), std::string(252, ' ') + "abc");
  EXPECT_EQ(AlignText("abc", false, 256).size(), 255u);
  // PadText never cuts to the width, but its padding stops at 255 characters as well.
  EXPECT_EQ(PadText("abcdef", true, 3), "abcdef");
  EXPECT_EQ(PadText("abc", false, INT32_MAX).size(), 255u);
  EXPECT_EQ(PadText("abc", true, INT32_MIN), "abc");
}

TEST(FieldLine, PositionsPastTheEndHoldNoCharacter) {
  const std::string line = "x@AB";
  // Offsets count from the "@", while the position passed in is the one just after it: offset 2 is
  // "B", and offset 3 is already past the end.
  const tFieldLine field(line, 2);
  EXPECT_TRUE(field.Is(0, '@'));
  EXPECT_TRUE(field.Is(2, 'B'));
  EXPECT_FALSE(field.Has(3));
  EXPECT_FALSE(field.Is(3, '\0'));
  EXPECT_EQ(field.Find('B', 0), 2u);
  EXPECT_EQ(field.Find(')', 0), tFieldLine::NoOffset);
}

}  // namespace

namespace {

// The layout rule written out: longer than the width, the text is cut to
// the width; otherwise padded to it. Nothing beyond 255 characters.
std::string AlignedByRule(const std::string& text, bool alignRight, int32_t width) {
  // Has to come before the cast, which would turn a negative width into a huge one.
  if (width <= 0) return std::string();
  const size_t w = std::min<size_t>(static_cast<size_t>(width), 255);
  if (text.size() >= w) return text.substr(0, w);
  const std::string blanks(w - text.size(), ' ');
  return alignRight ? blanks + text : text + blanks;
}

TEST(AlignText, InPlaceAndAppendedAsTheRule) {
  // Lengths and widths lie on both sides of each other and of the limit of 255.
  for (size_t length : {0, 1, 3, 19, 20, 21, 254, 255, 256, 300}) {
    std::string text;
    for (size_t i = 0; i < length; ++i) text += static_cast<char>('a' + i % 26);
    for (int32_t width : {INT32_MIN, -1, 0, 1, 3, 20, 254, 255, 256, 400, INT32_MAX}) {
      for (bool right : {false, true}) {
        const std::string expected = "line:" + AlignedByRule(text, right, width);
        tLineText appended;
        appended += "line:";
        AppendAligned(appended, text, right, width);
        EXPECT_EQ(appended.str(), expected) << length << " " << width << " " << right;
        tLineText inPlace;
        inPlace += "line:" + text;
        // 5 is the length of "line:", the text in front that must stay untouched.
        AlignAppended(inPlace, 5, right, width);
        EXPECT_EQ(inPlace.str(), expected) << length << " " << width << " " << right;
      }
    }
  }
}

}  // namespace
