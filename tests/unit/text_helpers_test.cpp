/*
 * Pins the exact results of the text, number and address helpers, for the greater part by tables
 * of input and output. Each function is tried on its own and no state passes between the tests, so
 * a new case is a new row. Where a failure would not show which input was at fault, the input is
 * printed with it.
 */
#include <gtest/gtest.h>

#include "config/address.h"
#include "config/text.h"
#include "support/test_platform.h"

// Blanks in front are skipped, but a blank behind makes the whole text bad. $ starts a hex number
// of up to 32 bits, so $FFFFFFFF is -1. Bad or too large text gives 0, which the caller cannot
// tell from a real 0.
TEST(ReadNumber, Cases) {
  const struct { const char* Text; int32_t Value; } cases[] = {
      {"12", 12}, {" 12", 12}, {"+12", 12}, {"-1", -1}, {"$1F", 31},
      {"$1f", 31}, {"12 ", 0}, {"", 0}, {"   ", 0}, {"-", 0}, {"$", 0},
      {"2147483647", 2147483647}, {"2147483648", 0}, {"-2147483647", -2147483647},
      {"$FFFFFFFF", -1}, {"$123456789", 0}, {"1x", 0}, {"0012", 12},
      {"99999999999999999999", 0}, {"$G", 0}, {"+", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(ReadNumber(c.Text), c.Value) << '"' << c.Text << '"';
  EXPECT_EQ(static_cast<uint16_t>(ReadNumber("-1")), 65535);
}

TEST(TextCleaning, TrimStripTabsUpcase) {
  EXPECT_EQ(TrimLeftText("   "), "");
  EXPECT_EQ(TrimRightText("   "), "");
  EXPECT_EQ(TrimLeftText("  a b "), "a b ");
  EXPECT_EQ(TrimRightText("  a b "), "  a b");
  EXPECT_EQ(StripComment(";x"), "");
  EXPECT_EQ(StripComment("a ;b"), "a ");
  EXPECT_EQ(StripComment(""), "");
  EXPECT_EQ(StripComment("abc"), "abc");
  EXPECT_EQ(TabsToSpaces("a\tb\t"), "a b ");
  EXPECT_EQ(UpCaseText("abz\xe4-AZ{"), "ABZ\xe4-AZ{");
}

// Every byte value at every place of names short and long: only a to z
// count, also beside bytes with the top bit set and the neighbours of the
// letters ('`', '{', '@', '[').
TEST(TextCleaning, HasLowerCaseLetterAtEveryPlace) {
  // Sizes up to 19 pass both 8 and 16, so an implementation that takes several bytes at a time is
  // tried with and without a rest.
  for (size_t size = 1; size <= 19; ++size) {
    for (size_t place = 0; place < size; ++place) {
      for (int byte = 0; byte < 256; ++byte) {
        // No filler is a lower-case letter, so the placed byte alone decides the answer.
        for (char filler : {'A', '\xFF', '`', '{'}) {
          std::string name(size, filler);
          name[place] = static_cast<char>(byte);
          const bool lower = byte >= 'a' && byte <= 'z';
          ASSERT_EQ(HasLowerCaseLetter(name), lower) << size << " " << place << " " << byte;
        }
      }
    }
  }
  EXPECT_FALSE(HasLowerCaseLetter(""));
}

// The same walk for upper-casing: only a to z change, to A to Z.
TEST(TextCleaning, UpCaseAtEveryPlace) {
  for (size_t size = 1; size <= 19; ++size) {
    for (size_t place = 0; place < size; ++place) {
      for (int byte = 0; byte < 256; ++byte) {
        // With a as the filler the other places must change too, not just the one being walked.
        for (char filler : {'a', 'Z', '\xE1', '`', '{'}) {
          std::string name(size, filler);
          name[place] = static_cast<char>(byte);
          std::string expected = name;
          for (char& c : expected)
            if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
          ASSERT_EQ(UpCaseText(name), expected) << size << " " << place << " " << byte;
        }
      }
    }
  }
  // The view ends before the a, so a search that reads past the given 8 characters would find it.
  EXPECT_FALSE(HasLowerCaseLetter(std::string_view("ABCDEFGHa", 8)));
}

TEST(FormatNumber, Units) {
  // The two writers differ on fractions: 1536 bytes are 1.5 kilobytes, which is 2 in the 32-bit
  // text and 1 in the 64-bit one. 1294139064 bytes are 1234.187 megabytes and give 1.234,18 in
  // both, so the decimals are cut there, not rounded.
  const struct { tNumberUnit Unit; const char* Sep; int64_t N; const char* Text32; const char* Text64; } cases[] = {
      {nfBytes, ".", 1234567, "1.234.567", "1.234.567"},
      {nfBytes, "", 1234567, "1234567", "1234567"},
      {nfBytes, ".", 123, "123", "123"},
      {nfBytes, ".", 0, "0", "0"},
      {nfKilobytes, ".", 1536, "2", "1"},
      {nfKilobytes, ".", 1535, "1", "1"},
      {nfKilobytes, ".", 0, "0", "0"},
      {nfMegabytes, ".", 1572864, "1,50", "1,50"},
      {nfMegabytes, ".", 1294139064, "1.234,18", "1.234,18"},
      {nfMegabytes, ".", 0, "0,00", "0,00"},
      {nfMegabytes, ".", 1048576 + 10486, "1,00", "1,01"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FormatNumber(c.Unit, c.Sep, static_cast<int32_t>(c.N)), c.Text32) << c.N;
    EXPECT_EQ(FormatNumber64(c.Unit, c.Sep, c.N), c.Text64) << c.N;
  }
  EXPECT_EQ(FormatNumber64(nfBytes, ".", 3LL << 30), "3.221.225.472");
  EXPECT_EQ(FormatNumber64(nfBytes, ".", 9223372036854775807LL), "9.223.372.036.854.775.807");
  // The argument is -1 as an int32_t and is written as the unsigned number with the same bits.
  EXPECT_EQ(FormatNumber(nfBytes, ".", static_cast<int32_t>(4294967295u)), "4.294.967.295");
}

TEST(GroupDigits, EveryThirdFromTheRight) {
  const struct { const char* In; const char* Out; } cases[] = {
      {"", ""}, {"1", "1"}, {"12", "12"}, {"123", "123"}, {"1234", "1.234"},
      {"123456", "123.456"}, {"1234567", "1.234.567"},
  };
  for (const auto& c : cases) EXPECT_EQ(GroupDigits(c.In, "."), c.Out);
  EXPECT_EQ(GroupDigits("1234567", ", "), "1, 234, 567");
}

TEST(SplitExtension, Cases) {
  const struct { const char* Name; const char* Ext; const char* Base; } cases[] = {
      {"README", "", "README"}, {".PROFILE", "", ".PROFILE"},
      {"OUT.123\\FILE", "", "OUT.123\\FILE"}, {"OUT.123/FILE", "", "OUT.123/FILE"},
      {"A.", ".", "A"}, {"01F40064.CUT", ".CUT", "01F40064"},
      {"a.b.c", ".c", "a.b"}, {"", "", ""}, {"X", "", "X"},
  };
  for (const auto& c : cases) {
    std::string base;
    EXPECT_EQ(SplitExtension(c.Name, base), c.Ext) << c.Name;
    EXPECT_EQ(base, c.Base) << c.Name;
  }
  std::string base;
  EXPECT_EQ(ExtensionOf("01F40064.CUT", base), "CUT");
  EXPECT_EQ(ExtensionOf("A.", base), "");
  EXPECT_EQ(ExtensionOf("README", base), "");
}

TEST(DigitValues, HexAndBase36) {
  struct tCase {
    char C;
    int Hex, Base36;
  };
  // Letters count in either case, and -1 means no digit. The characters / : @ and ` are neighbours
  // of the digit and letter ranges, where a wrong bound would show.
  const tCase cases[] = {
      {'0', 0, 0},   {'9', 9, 9},    {'a', 10, 10}, {'f', 15, 15}, {'F', 15, 15},
      {'g', -1, 16}, {'z', -1, 35},  {'Z', -1, 35}, {'-', -1, -1}, {' ', -1, -1},
      {'\0', -1, -1}, {'/', -1, -1}, {':', -1, -1}, {'@', -1, -1}, {'`', -1, -1},
  };
  for (const tCase& c : cases) {
    EXPECT_EQ(HexDigitValue(c.C), c.Hex) << c.C;
    EXPECT_EQ(Base36DigitValue(c.C), c.Base36) << c.C;
  }
}

TEST(Address, ParseAndText) {
  // Colon, slash and dot must be there in that order, but a part that is no 16-bit number becomes
  // 0: x:y/z.w parses, 65536 gives zone 0 and "4 (main)" gives point 0.
  const struct { const char* Text; bool Ok; tAddress A; } cases[] = {
      {"2:5020/123", false, {}},
      {"2:5020/123.4", true, {2, 5020, 123, 4}},
      {":5020/1.0", true, {0, 5020, 1, 0}},
      {"2:", false, {}},
      {"", false, {}},
      {"x:y/z.w", true, {0, 0, 0, 0}},
      {"2:5020/123.4 (main)", true, {2, 5020, 123, 0}},
      {"65535:65535/65535.65535", true, {65535, 65535, 65535, 65535}},
      {"65536:1/1.1", true, {0, 1, 1, 1}},
      {"2/5020:1.0", false, {}},
      {"2:5020.1/2", false, {}},
  };
  for (const auto& c : cases) {
    // Starting from 9s shows a field that a successful parse leaves unset; after a failure the
    // contents are not checked.
    tAddress a{9, 9, 9, 9};
    EXPECT_EQ(ParseAddress(c.Text, a), c.Ok) << c.Text;
    if (c.Ok) {
      EXPECT_EQ(AddressText(a), AddressText(c.A)) << c.Text;
    }
  }
  EXPECT_EQ(AddressText({}), "0:0/0.0");
  EXPECT_EQ(AddressText({65535, 65535, 65535, 65535}), "65535:65535/65535.65535");
}

TEST(Address, Order) {
  EXPECT_TRUE(AddressBefore({1, 1, 1, 0}, {2, 0, 0, 0}));
  // The order goes by number: as text, 100 would come before 12.
  EXPECT_TRUE(AddressBefore({2, 5020, 12, 0}, {2, 5020, 100, 0}));
  EXPECT_TRUE(AddressBefore({2, 5020, 100, 0}, {2, 5020, 100, 1}));
  // Equal addresses must give false, as the strict order that std::sort needs.
  EXPECT_FALSE(AddressBefore({2, 5020, 100, 1}, {2, 5020, 100, 1}));
}

TEST(PlainDecimal, OnlyTheNumbersOwnText) {
  // Only the text that the number itself would be written as is taken, so 05, +5 and -0 fail,
  // though ReadNumber takes 0012 and +12. The lowest value is written as a difference because
  // 2147483648 does not fit an int.
  const struct { const char* Text; bool Ok; int32_t Value; } cases[] = {
      {"0", true, 0}, {"5", true, 5}, {"-3", true, -3}, {"2147483647", true, 2147483647},
      {"-2147483648", true, -2147483647 - 1}, {"2147483648", false, 0}, {"05", false, 0},
      {"00", false, 0}, {"+5", false, 0}, {"-0", false, 0}, {"", false, 0}, {"-", false, 0},
      {" 5", false, 0}, {"5 ", false, 0}, {"99999999999999", false, 0},
  };
  for (const auto& c : cases) {
    int32_t value = 77;
    EXPECT_EQ(ParsePlainDecimal(c.Text, value), c.Ok) << c.Text;
    if (c.Ok) {
      EXPECT_EQ(value, c.Value) << c.Text;
    }
  }
  EXPECT_EQ(TwoDigitText(5), "05");
  EXPECT_EQ(TwoDigitText(12), "12");
  EXPECT_EQ(TwoDigitText(100), "0100");
}
