// Busy flags, empty packets and requests in an outbound directory.
#include "scan_test_fixture.h"
#include "support/case_names.h"

namespace {

const tAddress Node = Addr(2, 500, 100);

// Two settings and their effect on busy files. Oldest is unused when Entry is false, as there is
// no queue entry to read it from.
struct tBusyCase {
  bool SkipBusyFlag;
  bool AaDateTime;
  bool Entry;
  const char* Oldest;
};

// Builds the test name from the two settings, so each pair of values may occur just once in the
// table; GoogleTest rejects duplicate names.
std::string BusyLabel(const tBusyCase& c) {
  return std::string(c.SkipBusyFlag ? "Skip" : "Count") +
         (c.AaDateTime ? "Dated" : "Undated");
}

void PrintTo(const tBusyCase& c, std::ostream* os) { *os << BusyLabel(c); }

class tBusyTest : public tScanTest, public ::testing::WithParamInterface<tBusyCase> {};

TEST_P(tBusyTest, BusyFlagAndLongBusyName) {
  const tBusyCase& c = GetParam();
  Config->SkipBusyFlag = c.SkipBusyFlag;
  Config->AaDateTime = c.AaDateTime;
  // One short and one long busy name, both lower case and empty, so the entries can come from the
  // names alone.
  File("OUTBOUND/01f40064.bsy", 0);
  File("OUTBOUND/n.2.5020.1234.0.busy", 0);
  ScanOutbound();
  ASSERT_EQ(Entries(), c.Entry ? 2u : 0u);
  // With busy flags skipped the queue is empty, and the lookups below would have no entry to work
  // on.
  if (!c.Entry) return;
  for (const tAddress& a : {Node, Addr(2, 5020, 1234)}) {
    // Flags is a text of eight places with a fixed place for each letter. The blanks matter: b
    // stands first, C third, R last.
    EXPECT_EQ(Must(a).Flags, "b       ");
    // Rows that differ in AaDateTime alone expect different times, so it is this setting that
    // decides whether the busy file's own date is used.
    EXPECT_EQ(OldestText(Must(a)), c.Oldest);
    EXPECT_EQ(Must(a).FilesCount + Must(a).NetMailCount + Must(a).ArcMailCount, 0);
  }
}

INSTANTIATE_TEST_SUITE_P(Settings, tBusyTest,
                         ::testing::Values(tBusyCase{true, true, false, ""},
                                           tBusyCase{true, false, false, ""},
                                           tBusyCase{false, true, true, "07:05:04  09/11/1999"},
                                           tBusyCase{false, false, true, "12:00:00  20/12/2026"}),
                         VNT_CASE_NAMES(BusyLabel));

// Size is the sole property that tells an empty packet from mail here: 60 bytes is empty, while 59
// and 61 are both counted.
struct tEmptyPacketCase {
  bool EmptyPackAsPoll;
  size_t Size;
  bool Counted;
};

std::string EmptyPacketLabel(const tEmptyPacketCase& c) {
  return std::string(c.EmptyPackAsPoll ? "AsPoll" : "AsMail") + std::to_string(c.Size);
}

void PrintTo(const tEmptyPacketCase& c, std::ostream* os) { *os << EmptyPacketLabel(c); }

class tEmptyPacketTest : public tScanTest,
                         public ::testing::WithParamInterface<tEmptyPacketCase> {};

TEST_P(tEmptyPacketTest, PacketsLongMailAndFileboxPackets) {
  const tEmptyPacketCase& c = GetParam();
  Config->EmptyPackAsPoll = c.EmptyPackAsPoll;
  Config->FileBoxes = Tree / "BOXES/";
  // The same size is written in three places that lead to three addresses: a hex packet to
  // 2:500/100, long mail to 2:1/1 and a packet in a filebox to 2:5020/1234.
  File("OUTBOUND/01F40064.CUT", c.Size);
  File("OUTBOUND/N.2.1.1.0.CRASH.MAIL", c.Size);
  File("BOXES/024SS16I.00/POLL.PKT", c.Size);
  ScanOutbound();
  for (const tAddress& a : {Node, Addr(2, 1, 1), Addr(2, 5020, 1234)}) {
    if (c.Counted) {
      EXPECT_EQ(Must(a).NetMailCount, 1) << AddressText(a);
      EXPECT_EQ(Must(a).NetMailSize, static_cast<int64_t>(c.Size));
    } else if (a != Addr(2, 5020, 1234)) {
      // The packets were the sole reason for these two entries, so they must be missing altogether
      // and not just hold zero mail. The filebox has its own test below.
      EXPECT_EQ(Entry(a), nullptr) << AddressText(a);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Sizes, tEmptyPacketTest,
                         ::testing::Values(tEmptyPacketCase{true, 60, false},
                                           tEmptyPacketCase{true, 61, true},
                                           tEmptyPacketCase{true, 59, true},
                                           tEmptyPacketCase{false, 60, true}),
                         VNT_CASE_NAMES(EmptyPacketLabel));

TEST_F(tScanTest, EmptyPacketInFileboxLeavesTheBoxWithoutMail) {
  Config->EmptyPackAsPoll = true;
  Config->FileBoxes = Tree / "BOXES/";
  File("BOXES/024SS16I.00/POLL.PKT", 60);
  ScanOutbound();
  EXPECT_EQ(Entries(), 0u);
}

TEST_F(tScanTest, RequestCountsOneFileAndSetsR) {
  File("OUTBOUND/01F40064.REQ", 42, Nov1999);
  // Dated a day later than the first request, so the two entries show that each takes the time of
  // its own file.
  File("OUTBOUND/N.2.5020.1234.0.REQUEST", 17, Nov1999 + Day);
  ScanOutbound();
  const tQueueEntry& e = Must(Node);
  EXPECT_EQ(e.FilesCount, 1);
  EXPECT_EQ(e.FilesSize, 42);
  EXPECT_EQ(e.Flags, "       R");
  EXPECT_EQ(OldestText(e), "07:05:04  09/11/1999");
  EXPECT_EQ(Must(Addr(2, 5020, 1234)).FilesSize, 17);
  EXPECT_EQ(OldestText(Must(Addr(2, 5020, 1234))), "07:05:04  10/11/1999");
}

TEST_F(tScanTest, CrashPacketOfTheRoadOfOneItem) {
  File("OUTBOUND.002/01F40064.CUT", 1234, Nov1999);
  StartLog();
  ScanOutbound();
  const tQueueEntry& e = Must(Node);
  EXPECT_EQ(e.NetMailCount, 1);
  EXPECT_EQ(e.NetMailSize, 1234);
  EXPECT_EQ(e.Flags, "  C     ");
  EXPECT_EQ(OldestText(e), "07:05:04  09/11/1999");
  // The summary line repeats the counts of the entry, with the point written out even when it is
  // 0.
  EXPECT_TRUE(Logged("For 2:500/100.0: NetMail = 1, ArcMail = 0, Files = 0"));
}

TEST_F(tScanTest, ExtremeAddresses) {
  File("OUTBOUND.002/00000000.CUT", 10);
  File("OUTBOUND/FFFFFFFF.PNT/FFFFFFFF.HUT", 20);
  File("OUTBOUND/N.65535.65535.65535.65535.CRASH.MAIL", 30);
  // Must be set before the scan. A plain OUTBOUND takes its zone from here, while OUTBOUND.002
  // keeps zone 2 from its extension.
  Config->DefZone = 65535;
  ScanOutbound();
  EXPECT_EQ(Must(Addr(2, 0, 0)).NetMailSize, 10);
  // The point directory gives 65535:65535/65535 and the packet in it point 65535. The long name
  // spells out the same address, so both sizes add up in one entry.
  EXPECT_EQ(Must(Addr(65535, 65535, 65535, 65535)).NetMailSize, 20 + 30);
}

}  // namespace
