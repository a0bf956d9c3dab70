// The texts of the control lines, the origin's shortening and the dates.
#include <gtest/gtest.h>

#include "platform/build_info.h"
#include "report/control_lines.h"
#include "report/message_date.h"
#include "support/test_platform.h"
#include "unit/report_test_support.h"

TEST(ControlLines, AddressForms) {
  const tAddress a = Address("2:5020/1.0");
  EXPECT_EQ(TwoPartAddress(a), "5020/1");
  EXPECT_EQ(ThreePartAddress(a), "2:5020/1");
  EXPECT_EQ(FourPartAddress(a), "2:5020/1.0");
  EXPECT_EQ(FourPartAddress(Address("65535:65535/65535.65535")), "65535:65535/65535.65535");
}

TEST(ControlLines, Texts) {
  tTestEnvironment env;
  const tDateTime when{2026, 12, 20, 12, 0, 0, 0};
  EXPECT_EQ(IntlLine(Address("1:100/200.0"), Address("2:5020/1.3")),
            "\x01INTL 1:100/200 2:5020/1\r");
  EXPECT_EQ(MsgIdLine(Address("2:5020/1.0"), when), "\x01MSGID: 2:5020/1.0 5D946000\r");
  EXPECT_EQ(FmptLine(Address("2:5020/1.3")), "\x01" "FMPT 3\r");
  EXPECT_EQ(FmptLine(Address("2:5020/1.0")), "");
  EXPECT_EQ(ToptLine(Address("2:5020/1.12")), "\x01TOPT 12\r");
  EXPECT_EQ(ToptLine(Address("2:5020/1.0")), "");
  EXPECT_EQ(AreaLine("my.echo"), "AREA:MY.ECHO\r");
  EXPECT_EQ(TearLine(), "\r---\r");
  EXPECT_EQ(SeenByLine(Address("2:5020/1.3")), "SEEN-BY: 5020/1\r");
  EXPECT_EQ(PathLine(Address("2:5020/1.3")), "\x01PATH: 5020/1\r");
  EXPECT_EQ(ProgramLine(), "\x01Program: Vantor (WinNT)  V 2.11 (full 32 bits / 64 bits comp)\r");
  SetBuild(&Os2Build);
  EXPECT_EQ(ProgramLine(), "\x01Program: Vantor (OS/2)  V 2.11 (full 32 bits / 64 bits comp)\r");
}

TEST(ControlLines, OriginIsShortenedToFit79Characters) {
  const tAddress node = Address("2:5020/1.0");  // "(2:5020/1.0)" is 12 characters
  struct tCase {
    size_t Length;  // of the origin setting
    size_t Kept;
  };
  for (const tCase& c : {tCase{0, 0}, tCase{54, 54}, tCase{55, 55}, tCase{56, 55}, tCase{80, 55}}) {
    SCOPED_TRACE(c.Length);
    std::string origin;
    for (size_t i = 0; i < c.Length; ++i) origin += char('a' + i % 26);
    const std::string line = OriginLine(origin, node);
    EXPECT_EQ(line, " * Origin: " + origin.substr(0, c.Kept) + " (2:5020/1.0)\r");
    EXPECT_LE(line.size() - 1, 79u);
  }
  EXPECT_EQ(OriginLine(std::string(80, 'o'), node).size(), 80u);  // 79 and the CR
  EXPECT_EQ(OriginLine("", node), " * Origin:  (2:5020/1.0)\r");
  const std::string wide = OriginLine(std::string(80, 'o'), Address("65535:65535/65535.65535"));
  EXPECT_EQ(wide, " * Origin: " + std::string(42, 'o') + " (65535:65535/65535.65535)\r");
}

TEST(MessageDates, TextAndStamp) {
  tTestEnvironment env;
  EXPECT_EQ(MessageDateTextOf({1999, 11, 5, 0, 59, 25, 5}), "05 Nov 99  00:59:25");
  EXPECT_EQ(MessageDateTextOf({2000, 1, 31, 23, 0, 1, 1}), "31 Jan 00  23:00:01");
  const tDosStamp first = DosStampOf({1980, 1, 1, 0, 0, 0, 2});
  EXPECT_EQ(first.Date, 0x0021);
  EXPECT_EQ(first.Time, 0);
  const tDosStamp last = DosStampOf({2099, 12, 31, 23, 59, 59, 4});
  EXPECT_EQ(last.Date, 31 + 32 * 12 + 512 * 119);
  EXPECT_EQ(last.Time, 29 + 32 * 59 + 2048 * 23);
  EXPECT_EQ(MsgIdStamp({2099, 12, 31, 23, 59, 59, 4}), "EF9FBF7D");
  for (uint16_t year : {1979, 2100, 0}) {
    const tDosStamp none = DosStampOf({year, 6, 6, 6, 6, 6, 0});
    EXPECT_EQ(none.Date, 0);
    EXPECT_EQ(none.Time, 0);
    EXPECT_EQ(MsgIdStamp({year, 6, 6, 6, 6, 6, 0}), "00000000");
  }
  // Two seconds share one stamp.
  EXPECT_EQ(MsgIdStamp({2026, 12, 20, 12, 0, 0, 0}), MsgIdStamp({2026, 12, 20, 12, 0, 1, 0}));
}
