// The texts of the control lines, the origin's shortening and the dates.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/build_info.h"
#include "report/control_lines.h"
#include "report/message_date.h"
#include "report/msgid_serial.h"
#include "support/test_platform.h"
#include "unit/report_test_support.h"

// The point is written even when it is 0, so a four-part address keeps its ".0". The last check
// uses 65535, the largest 16-bit value, in each of the four parts.
TEST(ControlLines, AddressForms) {
  const tAddress a = Address("2:5020/1.0");
  EXPECT_EQ(TwoPartAddress(a), "5020/1");
  EXPECT_EQ(ThreePartAddress(a), "2:5020/1");
  EXPECT_EQ(FourPartAddress(a), "2:5020/1.0");
  EXPECT_EQ(FourPartAddress(Address("65535:65535/65535.65535")), "65535:65535/65535.65535");
}

// INTL drops the points of both addresses, so a point other than 0 has to travel in FMPT or TOPT.
// For point 0 these two return an empty string, without even a CR, and the caller can append the
// result unconditionally.
TEST(ControlLines, Texts) {
  tTestEnvironment env;
  EXPECT_EQ(IntlLine(Address("1:100/200.0"), Address("2:5020/1.3")),
            "\x01INTL 1:100/200 2:5020/1\r");
  EXPECT_EQ(MsgIdLine(Address("2:5020/1.0"), "499180E1"), "\x01MSGID: 2:5020/1.0 499180E1\r");
  // The literal is split because a hex escape takes in every hex digit that follows: "\x01FMPT"
  // would start with the character 0x1F and lose the F.
  EXPECT_EQ(FmptLine(Address("2:5020/1.3")), "\x01" "FMPT 3\r");
  EXPECT_EQ(FmptLine(Address("2:5020/1.0")), "");
  EXPECT_EQ(ToptLine(Address("2:5020/1.12")), "\x01TOPT 12\r");
  EXPECT_EQ(ToptLine(Address("2:5020/1.0")), "");
  EXPECT_EQ(AreaLine("my.echo"), "AREA:MY.ECHO\r");
  // The CR in front puts an empty line between the report and the tear line when the text before
  // it already ends with a CR.
  EXPECT_EQ(TearLine(), "\r---\r");
  EXPECT_EQ(SeenByLine(Address("2:5020/1.3")), "SEEN-BY: 5020/1\r");
  EXPECT_EQ(PathLine(Address("2:5020/1.3")), "\x01PATH: 5020/1\r");
  EXPECT_EQ(ProgramLine(), "\x01Program: Vantor (WinNT)  V 2.11 (full 32 bits / 64 bits comp)\r");
  // SetBuild changes what later ProgramLine calls return, so the WinNT text has to be checked
  // before it.
  SetBuild(&Os2Build);
  EXPECT_EQ(ProgramLine(), "\x01Program: Vantor (OS/2)  V 2.11 (full 32 bits / 64 bits comp)\r");
}

// " * Origin: " takes 11 characters, the space before the address 1 and the address 12. That
// leaves 79 - 24 = 55 for the origin, which is cut at its end while the address stays whole.
TEST(ControlLines, OriginIsShortenedToFit79Characters) {
  const tAddress node = Address("2:5020/1.0");  // "(2:5020/1.0)" is 12 characters
  struct tCase {
    size_t Length;  // of the origin setting
    size_t Kept;
  };
  for (const tCase& c : {tCase{0, 0}, tCase{54, 54}, tCase{55, 55}, tCase{56, 55}, tCase{80, 55}}) {
    SCOPED_TRACE(c.Length);
    std::string origin;
    // A running alphabet shows which end was cut; a single repeated letter would not.
    for (size_t i = 0; i < c.Length; ++i) origin += char('a' + i % 26);
    const std::string line = OriginLine(origin, node);
    EXPECT_EQ(line, " * Origin: " + origin.substr(0, c.Kept) + " (2:5020/1.0)\r");
    EXPECT_LE(line.size() - 1, 79u);
  }
  EXPECT_EQ(OriginLine(std::string(80, 'o'), node).size(), 80u);  // 79 and the CR
  EXPECT_EQ(OriginLine("", node), " * Origin:  (2:5020/1.0)\r");
  // The longest address takes 25 characters with its parentheses, so 79 - 11 - 1 - 25 = 42 remain.
  const std::string wide = OriginLine(std::string(80, 'o'), Address("65535:65535/65535.65535"));
  EXPECT_EQ(wide, " * Origin: " + std::string(42, 'o') + " (65535:65535/65535.65535)\r");
}

TEST(MessageDates, TextAndStamp) {
  tTestEnvironment env;
  EXPECT_EQ(MessageDateTextOf({1999, 11, 5, 0, 59, 25, 5}), "05 Nov 99  00:59:25");
  EXPECT_EQ(MessageDateTextOf({2000, 1, 31, 23, 0, 1, 1}), "31 Jan 00  23:00:01");
  const tDosStamp first = DosStampOf({1980, 1, 1, 0, 0, 0, 2});
  // Day 1 + 32 * month 1 + 512 * 0 years since 1980 = 33, or 0x21.
  EXPECT_EQ(first.Date, 0x0021);
  EXPECT_EQ(first.Time, 0);
  const tDosStamp last = DosStampOf({2099, 12, 31, 23, 59, 59, 4});
  EXPECT_EQ(last.Date, 31 + 32 * 12 + 512 * 119);
  // DOS time counts seconds in steps of two, so 59 is stored as 29.
  EXPECT_EQ(last.Time, 29 + 32 * 59 + 2048 * 23);
  // Years outside 1980 to 2099 give an all-zero stamp. 2100 would still fit the seven year bits,
  // so this limit is DosStampOf's own.
  for (uint16_t year : {1979, 2100, 0}) {
    const tDosStamp none = DosStampOf({year, 6, 6, 6, 6, 6, 0});
    EXPECT_EQ(none.Date, 0);
    EXPECT_EQ(none.Time, 0);
  }
}

namespace {

uint32_t SerialValue(const std::string& serial) {
  EXPECT_EQ(serial.size(), 8u);
  EXPECT_EQ(serial.find_first_not_of("0123456789ABCDEF"), std::string::npos) << serial;
  return static_cast<uint32_t>(std::stoul(serial, nullptr, 16));
}

// Sorting puts equal values side by side, so one pass finds any repeat. The vector is passed by
// value and the caller's order is kept.
bool AllDistinct(std::vector<uint32_t> serials) {
  std::sort(serials.begin(), serials.end());
  return std::adjacent_find(serials.begin(), serials.end()) == serials.end();
}

}  // namespace

// The clocks include times before 1970 and one beyond 32 bits; neither may lengthen the serial or
// put a sign in it.
TEST(MsgIdSerials, EightCapitalHexDigitsForAnyClock) {
  for (int64_t seconds : {int64_t(0), int64_t(-1), int64_t(-86400 * 400), int64_t(1797768000),
                          int64_t(4102444799), int64_t(1) << 40})
    for (uint32_t process : {0u, 1u, 4321u, 4194303u, 0xFFFFFFFFu}) {
      SCOPED_TRACE(std::to_string(seconds) + " " + std::to_string(process));
      SerialValue(MsgIdSerial(seconds, process));
    }
}

// Runs started together, in one second: by one cron line, or twenty at
// once, with process ids handed out one after another (across a multiple
// of 2048, and across the wrap of a 32768-id system).
TEST(MsgIdSerials, ProcessesRunningAtOnceDiffer) {
  const int64_t now = 1797768000 + 59;
  for (uint32_t first : {1000u, 2040u, 32760u}) {
    SCOPED_TRACE(first);
    std::vector<uint32_t> serials;
    for (uint32_t k = 0; k < 20; ++k) {
      // Ids go up in threes and wrap to 300 and above: from 32760, k = 2 gives 32766 and k = 3
      // gives 32769 - 32768 + 300 = 301.
      const uint32_t process = first + k * 3 < 32768 ? first + k * 3 : first + k * 3 - 32768 + 300;
      serials.push_back(SerialValue(MsgIdSerial(now, process)));
    }
    EXPECT_TRUE(AllDistinct(serials));
  }
}

// A node that reports every minute for three years, whatever the process
// ids, never repeats a serial; the same process id in every minute is the
// hardest case.
TEST(MsgIdSerials, NoRepeatWithinThreeYearsOfReportsEveryMinute) {
  const int64_t start = 1797768000;
  // 1096 days, one of them a leap day, make 1578240 minutes and as many serials in each list.
  const int64_t minutes = (3 * 365 + 1) * 24 * 60;
  std::vector<uint32_t> same, changing;
  same.reserve(minutes);
  changing.reserve(minutes);
  for (int64_t m = 0; m < minutes; ++m) {
    // m % 60 moves the second within the minute, so reports do not all fall on second 0, and each
    // still belongs to its own minute.
    same.push_back(static_cast<uint32_t>(std::stoul(MsgIdSerial(start + 60 * m + m % 60, 4321), nullptr, 16)));
    // 37 is odd, so the ids run through all 32768 values before one comes back.
    changing.push_back(static_cast<uint32_t>(
        std::stoul(MsgIdSerial(start + 60 * m, static_cast<uint32_t>(300 + 37 * m) % 32768), nullptr, 16)));
  }
  EXPECT_TRUE(AllDistinct(same));
  EXPECT_TRUE(AllDistinct(changing));
}
