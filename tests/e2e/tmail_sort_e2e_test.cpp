// T-Mail's packet queue beside a BinkleyTerm-style outbound, read by the
// built program: packets booked to their header's destination, the request
// of a request packet, the oldest-first order and the totals in the log.
#include <gtest/gtest.h>
#include <sys/time.h>

#include <cstdlib>
#include <ctime>
#include <string>

#include "support/run_program.h"
#include "support/test_platform.h"

namespace {

// Builds a T-Mail queue and an outbound in one temporary directory, runs the program over both and
// reads back the report and the log. Packet makes a space-filled header holding a destination,
// each number stored low byte first, so net 5020 (0x139C) becomes 9C 13. The files that should be
// reported each get their own time before the run, since that time decides their place in the
// order.
std::string Packet(uint16_t zone, uint16_t net, uint16_t node, uint16_t point,
                   size_t size) {
  // At least 60 bytes are filled first, so the writes up to offset 53 stay inside even when a
  // shorter packet is asked for; the resize at the end then cuts it.
  std::string bytes(size < 60 ? 60 : size, '\x20');
  auto put = [&](size_t offset, uint16_t value) {
    bytes[offset] = static_cast<char>(value & 0xFF);
    bytes[offset + 1] = static_cast<char>(value >> 8);
  };
  put(2, node);
  put(22, net);
  put(36, zone);
  put(52, point);
  bytes.resize(size);
  return bytes;
}

// The run's time zone is UTC.
void SetUtcTime(const std::string& path, int year, int month, int day,
                int hour, int minute, int second) {
  ASSERT_TRUE(SetFileTime(path, UtcTime(year, month, day, hour, minute, second))) << path;
}

TEST(TMailSortEndToEnd, PacketsAndOutboundSortedOldestFirst) {
  tTempDir dir;
  dir.Write("VNT.CTL",
            "MAINADDRESS 2:5020/1.0\r\n"
            "BSO outbound\r\n"
            "DEFZONE 2\r\n"
            "T-MAIL_PACKETS tmail\r\n"
            "EMPTYPACKASPOLL YES\r\n"
            "SORTING DAYS\r\n"
            "AREAPATH FILE report.txt\r\n"
            "TEMPLATE report.tpl\r\n"
            "LOGFILE VNT.LOG\r\n"
            "LOGFORMAT DEBUG\r\n");
  dir.Write("report.tpl", "@QUEUEBEGIN\r\n@NODE(L,13)|\r\n@END\r\n");
  // The name is net and node in hexadecimal: 01F4 is 500 and 0064 is 100, while DEFZONE supplies
  // zone 2.
  dir.Write("outbound/01F40064.CUT", std::string(1200, 'p'));
  SetUtcTime(dir / "outbound/01F40064.CUT", 2005, 6, 7, 8, 9, 10);
  // One byte short of 60, so it is logged as bad and its 3:3/3.0 is not booked.
  dir.Write("tmail/0000ABCD.PKT", Packet(3, 3, 3, 0, 59));
  dir.Write("tmail/00000002.pkt", Packet(1, 1, 2, 0, 300));
  SetUtcTime(dir / "tmail/00000002.pkt", 2010, 3, 1, 10, 0, 0);
  dir.Write("tmail/00000001.PKH", Packet(1, 1, 1, 0, 100));
  SetUtcTime(dir / "tmail/00000001.PKH", 2010, 3, 1, 9, 0, 0);
  // The request holds no address of its own; the .pkr of the same name, in another letter case,
  // gives 2:5020/1234.5.
  dir.Write("tmail/0000abce.pkr", Packet(2, 5020, 1234, 5, 60));
  dir.Write("tmail/0000ABCE.REQ", std::string(40, 'r'));
  SetUtcTime(dir / "tmail/0000ABCE.REQ", 2001, 2, 3, 4, 5, 6);
  dir.MakeDir("tmail/FOLDER.PKT");

  const tRunResult run = RunInstalled(InstallProgram(VNT32_PROGRAM, dir.Path()));
  ASSERT_EQ(run.ExitCode, 0) << run.Stdout;
  EXPECT_EQ(dir.Read("report.txt"),
            "2:5020/1234.5|\r\n2:500/100.0  |\r\n1:1/1.0      |\r\n1:1/2.0      |\r\n");

  const std::string log = dir.Read("VNT.LOG");
  // 1200 + 300 + 100 + 40 bytes make 1.640 in 4 files: the .pkr and the bad packet are not
  // counted.
  for (const char* line : {
           " T-Mail packets directory\n",
           " Bad file 0000ABCD.PKT\n",
           " Decoded address 1:1/2.0\n",
           " For 2:5020/1234.5: NetMail = 0, ArcMail = 0, Files = 1"
           " => 04:05:06  03/02/2001\n",
           " For 2:500/100.0: NetMail = 1, ArcMail = 0, Files = 0"
           " => 08:09:10  07/06/2005\n",
           " For 1:1/1.0: NetMail = 1, ArcMail = 0, Files = 0"
           " => 09:00:00  01/03/2010\n",
           " For 1:1/2.0: NetMail = 1, ArcMail = 0, Files = 0"
           " => 10:00:00  01/03/2010\n",
           " Total mail size: 1.640 bytes in 4 files\n",
       })
    EXPECT_NE(log.find(line), std::string::npos) << line << "\n" << log;
  EXPECT_EQ(log.find("FOLDER"), std::string::npos) << log;
  EXPECT_EQ(log.find("3:3/3.0"), std::string::npos) << log;
}

}  // namespace
