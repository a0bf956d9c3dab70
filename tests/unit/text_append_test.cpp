// The appending number and address writers against the text functions
// whose texts they stand for.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "config/address.h"
#include "config/text.h"

namespace {

// UINT64_MAX with its 20 digits is the longest text, and 4294967296 is the first value past 32
// bits. The x already in out must stay in front.
TEST(FieldNumbers, DecimalAsToString) {
  for (uint64_t n : {uint64_t(0), uint64_t(7), uint64_t(10), uint64_t(99), uint64_t(100),
                     uint64_t(65535), uint64_t(4294967296), UINT64_MAX}) {
    std::string out = "x";
    AppendDecimal(out, n);
    EXPECT_EQ(out, "x" + std::to_string(n));
  }
}

TEST(FieldNumbers, TwoDigitsAsTwoDigitText) {
  for (int64_t n : {int64_t(-100), int64_t(-1), int64_t(0), int64_t(5), int64_t(9),
                    int64_t(10), int64_t(59), int64_t(99), int64_t(100), int64_t(2026),
                    int64_t(65535)}) {
    std::string out = "x";
    AppendTwoDigits(out, n);
    EXPECT_EQ(out, "x" + TwoDigitText(n)) << n;
  }
}

TEST(FieldNumbers, AddressAsAddressText) {
  const tAddress cases[] = {{0, 0, 0, 0}, {2, 5020, 100, 0}, {1, 2, 3, 4},
                            {65535, 65535, 65535, 65535}, {10, 0, 9, 99}};
  for (const tAddress& a : cases) {
    std::string out = "x";
    AppendAddressText(out, a);
    EXPECT_EQ(out, "x" + DecimalText(a.Zone) + ":" + DecimalText(a.Net) + "/" + DecimalText(a.Node) +
                       "." + DecimalText(a.Point));
    // Without its x the appended text must equal AddressText, which holds the two writers
    // together.
    EXPECT_EQ(AddressText(a), out.substr(1));
  }
}

}  // namespace

namespace {

TEST(FieldNumbers, Number64AsFormatNumber64) {
  // The values stand beside the steps of grouping (999, 1000) and of the units (1023, 1024; 1535,
  // 1536; half a megabyte). INT64_MIN is there because its negative does not fit int64_t.
  const int64_t values[] = {0, 1, 99, 999, 1000, 1023, 1024, 1535, 1536, 999999, 1000000,
                            1048575, 1048576, 5 * 1048576 + 524287, 5 * 1048576 + 524288,
                            3LL << 30, 123456789012LL, 9223372036854775807LL, -1, -1024,
                            -1048577, INT64_MIN};
  const char* separators[] = {"", ".", ",", " ", "ab"};
  for (tNumberUnit unit : {nfBytes, nfKilobytes, nfMegabytes}) {
    for (const char* separator : separators) {
      for (int64_t n : values) {
        std::string out = "x";
        AppendNumber64(out, unit, separator, n);
        EXPECT_EQ(out, "x" + FormatNumber64(unit, separator, n))
            << unit << " '" << separator << "' " << n;
      }
    }
  }
  // A separator that is the character 0 still separates.
  std::string out;
  // The length is given, as a C string of this separator would be empty. The digit 1, the
  // character 0 and 234 make five characters.
  AppendNumber64(out, nfBytes, std::string(1, '\0'), 1234);
  EXPECT_EQ(out, FormatNumber64(nfBytes, std::string(1, '\0'), 1234));
  EXPECT_EQ(out.size(), 5u);
}

}  // namespace

namespace {

TEST(FieldNumbers, AddressBeforeEndAsAddressText) {
  for (const tAddress& a : {tAddress{0, 0, 0, 0}, tAddress{2, 5020, 1, 0},
                            tAddress{65535, 65535, 65535, 65535}}) {
    char text[AddressTextRoom];
    char* const end = text + sizeof text;
    // The text is laid down to finish just before end and its start is returned, so the length is
    // end minus first. The longest, 65535:65535/65535.65535, takes 23 characters.
    const char* const first = AddressTextBefore(end, a);
    EXPECT_EQ(std::string(first, static_cast<size_t>(end - first)), AddressText(a));
  }
  // Every number of every length in each of the four places.
  for (unsigned n = 0; n <= 65535; n += (n < 1100 ? 1 : 97)) {
    // n is wider than 16 bits so that the loop can pass 65535 and stop. It goes one by one to 1100
    // and then by 97 up to 65508.
    const uint16_t v = static_cast<uint16_t>(n);
    const std::string digits = std::to_string(n);
    EXPECT_EQ(AddressText(tAddress{v, 1, 2, 3}), digits + ":1/2.3");
    EXPECT_EQ(AddressText(tAddress{1, v, 2, 3}), "1:" + digits + "/2.3");
    EXPECT_EQ(AddressText(tAddress{1, 2, v, 3}), "1:2/" + digits + ".3");
    EXPECT_EQ(AddressText(tAddress{1, 2, 3, v}), "1:2/3." + digits);
  }
}

}  // namespace
