/*
 * Checks how mail is gathered by address: AddMail, MarkNode and MarkNodeDated find or create the
 * entry of an address, then add to its counts and sizes, move its oldest date back and set its
 * flag letters. The fixture's tests share the one queue behind Queue() and start it empty, with a
 * console log whose lines many of them compare. UpdateOldestDate gets no address and works on the
 * current entry, so a marking call has to come before it. File times travel as packed 32-bit
 * stamps, while entries hold the date in six fields. The tests at the end take the stamp functions
 * and the index alone, without the fixture.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/address.h"
#include "outbound/file_stamp.h"
#include "outbound/queue.h"
#include "outbound/sort.h"
#include "platform/build_info.h"
#include "support/test_platform.h"
#include "unit/queue_log.h"

namespace {

tAddress Addr(uint16_t zone, uint16_t net, uint16_t node, uint16_t point = 0) {
  return tAddress{zone, net, node, point};
}

uint32_t Stamp(unsigned year, unsigned month, unsigned day, unsigned hour,
               unsigned minute, unsigned second) {
  // From the top: 7 bits of years since 1980, 4 of month, 5 of day, 5 of hour, 6 of minute and 5
  // of half seconds. 1999-11-09 07:05:04 becomes 0x276938A2. An odd second loses its last unit,
  // and nothing is checked, so a year before 1980 would wrap.
  return ((year - 1980u) << 25) | (month << 21) | (day << 16) | (hour << 11) |
         (minute << 5) | (second / 2u);
}

struct tOldest {
  uint16_t Year, Month, Day, Hour, Minute, Second;
};

// Collects the six fields into one value, so that a single expectation compares the whole date and
// a failure prints it through the operator below.
tOldest OldestOf(const tQueueEntry& e) {
  return {e.OldestYear, e.OldestMonth, e.OldestDay,
          e.OldestHour, e.OldestMinute, e.OldestSecond};
}

bool operator==(const tOldest& a, const tOldest& b) {
  return a.Year == b.Year && a.Month == b.Month && a.Day == b.Day &&
         a.Hour == b.Hour && a.Minute == b.Minute && a.Second == b.Second;
}

std::ostream& operator<<(std::ostream& out, const tOldest& t) {
  return out << StampText(t.Year, t.Month, t.Day, t.Hour, t.Minute, t.Second);
}

// The date a new entry starts with. Finding it unchanged means that no stamp was accepted.
const tOldest Created{2026, 12, 20, 12, 0, 0};  // the test clock

class QueueTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Env is a member and so exists before SetUp runs; the queue is started and the log opened
    // with the test host in place.
    InitQueue();
    OpenConsoleLog();
  }
  std::vector<std::string> Log() { return LoggedTexts(Env.Host.Console); }
  void ClearLog() { Env.Host.Console.clear(); }
  tQueueEntry& EntryOf(const tAddress& a) {
    LocateEntry(a);
    return Queue().Current();
  }
  tTestEnvironment Env;
};

TEST_F(QueueTest, MarkNodeCreatesAnEmptyEntryWithTheLetterAndTheCreationTime) {
  MarkNode(Addr(2, 5020, 100), "H");
  ASSERT_EQ(QueueCount(), 1);
  const tQueueEntry& e = Queue().Entries[0];
  EXPECT_EQ(e.NetMailCount + e.ArcMailCount + e.FilesCount, 0);
  EXPECT_EQ(e.TotalSize(), 0);
  EXPECT_EQ(e.Flags, "      H ");
  EXPECT_EQ(OldestOf(e), Created);
}

TEST_F(QueueTest, PlainFilesNeverAgeTheEntry) {
  // Both stamps are older than the creation time and would age the entry if the kind were not
  // mkFile. The letter F lands in the place of N.
  AddMail(Addr(2, 5020, 100), mkFile, 500, Stamp(1999, 11, 9, 7, 5, 4), "F");
  AddMail(Addr(2, 5020, 100), mkFile, 700, Stamp(1998, 1, 1, 0, 0, 0), "F");
  const tQueueEntry& e = Queue().Entries[0];
  EXPECT_EQ(OldestOf(e), Created);
  EXPECT_EQ(e.FilesCount, 2);
  EXPECT_EQ(e.FilesSize, 1200);
  EXPECT_EQ(e.Flags, "     N  ");
}

TEST_F(QueueTest, KindsCountIntoTheirOwnFieldsAndAllButFilesAge) {
  // Pointers to members let one loop check whichever pair of fields a kind counts into. Tics and
  // requests share the fields of plain files but, unlike them, do age the entry.
  struct {
    tMailKind Kind;
    int64_t tQueueEntry::*Size;
    uint32_t tQueueEntry::*Count;
    bool Ages;
  } const cases[] = {
      {mkNetMail, &tQueueEntry::NetMailSize, &tQueueEntry::NetMailCount, true},
      {mkArcMail, &tQueueEntry::ArcMailSize, &tQueueEntry::ArcMailCount, true},
      {mkFile, &tQueueEntry::FilesSize, &tQueueEntry::FilesCount, false},
      {mkTic, &tQueueEntry::FilesSize, &tQueueEntry::FilesCount, true},
      {mkRequest, &tQueueEntry::FilesSize, &tQueueEntry::FilesCount, true},
  };
  for (const auto& c : cases) {
    // Starts over for each kind, so that Entries[0] belongs to this case and the sum of the counts
    // below shows that no other counter moved.
    InitQueue();
    AddMail(Addr(1, 2, 3), c.Kind, 1234, Stamp(2001, 2, 3, 4, 5, 6), "");
    const tQueueEntry& e = Queue().Entries[0];
    SCOPED_TRACE(c.Kind);
    EXPECT_EQ(e.*c.Size, 1234);
    EXPECT_EQ(e.*c.Count, 1);
    EXPECT_EQ(e.TotalSize(), 1234);
    EXPECT_EQ(e.NetMailCount + e.ArcMailCount + e.FilesCount, 1);
    EXPECT_EQ(OldestOf(e) == (tOldest{2001, 2, 3, 4, 5, 6}), c.Ages);
    EXPECT_EQ(e.Flags, "        ");
  }
}

TEST_F(QueueTest, AddMailLogsCountsDateAndFlagAtDetailLevel) {
  AddMail(Addr(2, 500, 100), mkNetMail, 61, Stamp(1999, 11, 9, 7, 5, 4), "C");
  // Its stamp is later than the one before, so no date line follows. X is no known letter: it is
  // logged all the same but changes nothing in Flags.
  AddMail(Addr(2, 500, 100), mkArcMail, 10, Stamp(2000, 1, 1, 0, 0, 0), "X");
  const std::vector<std::string> expected = {
      "For 2:500/100.0: NetMail = 1, ArcMail = 0, Files = 0",
      "\x10 Set new date for 2:500/100.0 => 07:05:04  09/11/1999",
      "\x10 Set additional flag C for 2:500/100.0",
      "For 2:500/100.0: NetMail = 1, ArcMail = 1, Files = 0",
      "\x10 Set additional flag X for 2:500/100.0",
  };
  EXPECT_EQ(Log(), expected);
  EXPECT_EQ(Queue().Entries[0].Flags, "  C     ");
}

TEST_F(QueueTest, QueueLinesAreDetailLinesOnly) {
  for (tLogFormat format : {lfNormal, lfDebug}) {
    // SetUp has already opened the log with all lines, so it has to be closed before it is opened
    // in the format of this case.
    ResetLog();
    InitQueue();
    ClearLog();
    OpenConsoleLog(format);
    AddMail(Addr(2, 500, 100), mkNetMail, 61, Stamp(1999, 11, 9, 7, 5, 4), "C");
    MarkNodeDated(Addr(2, 500, 101), Stamp(1999, 11, 9, 7, 5, 4), "b");
    EXPECT_TRUE(Log().empty()) << format;
  }
}

TEST_F(QueueTest, LaterStampChangesNothingAndLogsNothing) {
  MarkNodeDated(Addr(1, 1, 1), Stamp(2005, 6, 7, 8, 9, 10), "");
  ClearLog();
  UpdateOldestDate(Stamp(2005, 6, 7, 8, 9, 12));
  // The next day at an earlier time of day: the date has to be compared before the time, or
  // midnight would count as older than 08:09:10.
  UpdateOldestDate(Stamp(2005, 6, 8, 0, 0, 0));
  UpdateOldestDate(Stamp(2005, 6, 7, 8, 9, 10));  // equal
  EXPECT_EQ(OldestOf(Queue().Entries[0]), (tOldest{2005, 6, 7, 8, 9, 10}));
  EXPECT_TRUE(Log().empty());
}

TEST_F(QueueTest, EarlierTimeOnTheSameDayReplacesOnlyTheTime) {
  MarkNodeDated(Addr(1, 1, 1), Stamp(2005, 6, 7, 8, 9, 10), "");
  ClearLog();
  UpdateOldestDate(Stamp(2005, 6, 7, 8, 9, 8));
  EXPECT_EQ(OldestOf(Queue().Entries[0]), (tOldest{2005, 6, 7, 8, 9, 8}));
  // The hour is earlier while minute and second are later, so the time must be compared as a whole
  // and not field by field.
  UpdateOldestDate(Stamp(2005, 6, 7, 3, 59, 58));
  EXPECT_EQ(OldestOf(Queue().Entries[0]), (tOldest{2005, 6, 7, 3, 59, 58}));
  // An earlier day takes all six fields, even with a later time of day.
  UpdateOldestDate(Stamp(2005, 5, 30, 23, 0, 0));
  EXPECT_EQ(OldestOf(Queue().Entries[0]), (tOldest{2005, 5, 30, 23, 0, 0}));
  const std::vector<std::string> expected = {
      "\x10 Set new date for 1:1/1.0 => 08:09:08  07/06/2005",
      "\x10 Set new date for 1:1/1.0 => 03:59:58  07/06/2005",
      "\x10 Set new date for 1:1/1.0 => 23:00:00  30/05/2005",
  };
  EXPECT_EQ(Log(), expected);
}

TEST_F(QueueTest, StampsThatAreNoDateTimeNeverAgeTheEntry) {
  // The date half of a stamp with all time bits zero, so that in the last three cases the time
  // alone is wrong.
  const uint32_t date2001 = Stamp(2001, 1, 1, 0, 0, 0) & 0xFFFF0000u;
  struct {
    const char* What;
    uint32_t Stamp;
  } const cases[] = {
      {"zero stamp", 0},
      {"month 0", (21u << 25) | (0u << 21) | (5u << 16)},
      {"month 13", (21u << 25) | (13u << 21) | (5u << 16)},
      {"day 0", (21u << 25) | (3u << 21) | (0u << 16)},
      {"31 April", (21u << 25) | (4u << 21) | (31u << 16)},
      {"29 February 2001", (21u << 25) | (2u << 21) | (29u << 16)},
      {"29 February 2100", (120u << 25) | (2u << 21) | (29u << 16)},
      {"hour 24", date2001 | (24u << 11)},
      {"minute 60", date2001 | (60u << 5)},
      {"second 62", date2001 | 31u},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.What);
    InitQueue();
    ClearLog();
    // The same bad stamp goes in by both routes. The mail is still counted, and the creation time
    // stays.
    AddMail(Addr(1, 1, 1), mkNetMail, 100, c.Stamp, "");
    MarkNodeDated(Addr(1, 1, 1), c.Stamp, "");
    const tQueueEntry& e = Queue().Entries[0];
    EXPECT_EQ(OldestOf(e), Created);
    EXPECT_EQ(e.NetMailCount, 1);
    EXPECT_EQ(e.NetMailSize, 100);
    // MarkNodeDated adds no line here, since the date is refused and the letter is empty.
    EXPECT_EQ(Log().size(), 1u);  // only the counting line
  }
}

TEST_F(QueueTest, LeapDaysAreDates) {
  // 2000 is a leap year because it divides by 400, unlike 2100 in the test above. Both dates lie
  // before the test clock, so being accepted shows in the entry.
  AddMail(Addr(1, 1, 1), mkNetMail, 1, Stamp(2000, 2, 29, 1, 2, 4), "");
  EXPECT_EQ(OldestOf(Queue().Entries[0]), (tOldest{2000, 2, 29, 1, 2, 4}));
  AddMail(Addr(1, 1, 2), mkNetMail, 1, Stamp(2024, 2, 29, 23, 59, 58), "");
  EXPECT_EQ(OldestOf(Queue().Entries[1]), (tOldest{2024, 2, 29, 23, 59, 58}));
}

TEST_F(QueueTest, FlagLettersTakeTheirPositions) {
  // Case matters: b sets the first place but B does not, and c does nothing. N, F and O share one
  // place, and of "Hold" only the first letter counts.
  struct {
    const char* Text;
    const char* Flags;
  } const cases[] = {
      {"b", "b       "}, {"B", "        "}, {"C", "  C     "},
      {"I", "   I    "}, {"D", "    D   "}, {"N", "     N  "},
      {"F", "     N  "}, {"O", "     N  "}, {"H", "      H "},
      {"R", "       R"}, {"c", "        "}, {"Hold", "      H "},
      {"", "        "},  {"?", "        "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Text);
    InitQueue();
    ClearLog();
    MarkNode(Addr(2, 2, 2), c.Text);
    EXPECT_EQ(Queue().Entries[0].Flags, c.Flags);
    // Any text that is not empty is logged, even when its letter has no place.
    EXPECT_EQ(Log().size(), std::string(c.Text).empty() ? 0u : 1u);
  }
}

TEST_F(QueueTest, SettingALetterTwiceLogsTwiceAndStoresOnce) {
  MarkNode(Addr(2, 2, 2), "F");
  MarkNode(Addr(2, 2, 2), "O");
  MarkNode(Addr(2, 2, 2), "b");
  EXPECT_EQ(Queue().Entries[0].Flags, "b    N  ");
  const std::vector<std::string> expected = {
      "\x10 Set additional flag F for 2:2/2.0",
      "\x10 Set additional flag O for 2:2/2.0",
      "\x10 Set additional flag b for 2:2/2.0",
  };
  EXPECT_EQ(Log(), expected);
}

TEST_F(QueueTest, MeetingAKnownAddressKeepsCountAndOrder) {
  // Includes the largest and the all-zero address, so neither value may serve as a mark for "no
  // entry".
  const std::vector<tAddress> addresses = {
      Addr(2, 5020, 100, 1), Addr(1, 1, 1), Addr(2, 5020, 100),
      Addr(2, 5020, 12), Addr(65535, 65535, 65535, 65535), Addr(0, 0, 0)};
  for (const tAddress& a : addresses) MarkNode(a, "");
  for (size_t round = 0; round < 3; ++round)
    for (size_t i = addresses.size(); i-- > 0;) {
      AddMail(addresses[i], mkNetMail, 1, 0, "");
      EXPECT_EQ(Queue().Cursor, i);
    }
  ASSERT_EQ(QueueCount(), addresses.size());
  for (size_t i = 0; i < addresses.size(); ++i) {
    EXPECT_EQ(Queue().Entries[i].Address, addresses[i]);
    EXPECT_EQ(Queue().Entries[i].NetMailCount, 3);
  }
}

TEST_F(QueueTest, AddressesDifferingInOnePartAreDifferentEntries) {
  // Each of the next four calls differs from this one in a single part, and the last repeats it:
  // six calls, five entries. A key that dropped any part would merge two of them.
  MarkNode(Addr(1, 2, 3, 4), "");
  MarkNode(Addr(1, 2, 3, 5), "");
  MarkNode(Addr(1, 2, 4, 4), "");
  MarkNode(Addr(1, 3, 3, 4), "");
  MarkNode(Addr(2, 2, 3, 4), "");
  MarkNode(Addr(1, 2, 3, 4), "");
  EXPECT_EQ(QueueCount(), 5);
}

TEST_F(QueueTest, CountsDoNotWrapAt65536) {
  ResetLog();  // 65536 log lines are not needed
  // 65536 is the first count that 16 bits cannot hold; at 2 bytes each the size comes to 131072.
  for (unsigned i = 0; i < 65536; ++i)
    AddMail(Addr(1, 1, 1), mkArcMail, 2, 0, "");
  EXPECT_EQ(Queue().Entries[0].ArcMailCount, 65536u);
  EXPECT_EQ(Queue().Entries[0].ArcMailSize, 131072);
  AddMail(Addr(1, 1, 1), mkArcMail, 2, 0, "");
  EXPECT_EQ(Queue().Entries[0].ArcMailCount, 65537u);
}

TEST_F(QueueTest, SizesAreSixtyFourBits) {
  // Widened before the shift, since 3 << 30 does not fit into a signed 32-bit int. The three sizes
  // add up to 9 GiB, beyond 32 bits of either kind.
  const int64_t threeGiB = int64_t{3} << 30;
  AddMail(Addr(1, 1, 1), mkFile, threeGiB, 0, "");
  AddMail(Addr(1, 1, 1), mkFile, threeGiB, 0, "");
  AddMail(Addr(1, 1, 1), mkNetMail, threeGiB, 0, "");
  EXPECT_EQ(Queue().Entries[0].FilesSize, 2 * threeGiB);
  EXPECT_EQ(Queue().Entries[0].TotalSize(), 3 * threeGiB);
}

TEST_F(QueueTest, ExchangedEntriesAreStillFoundByAddress) {
  MarkNode(Addr(1, 1, 1), "");
  MarkNode(Addr(2, 2, 2), "");
  MarkNode(Addr(3, 3, 3), "");
  // The lookup by address has to follow the exchange. If it still gave the old places, the mail
  // for 1:1/1 would be added to place 0, which now holds 3:3/3.
  ExchangePayloads(0, 2);
  EXPECT_EQ(Queue().Entries[0].Address, Addr(3, 3, 3));
  AddMail(Addr(1, 1, 1), mkNetMail, 5, 0, "");
  EXPECT_EQ(Queue().Cursor, 2u);
  AddMail(Addr(3, 3, 3), mkNetMail, 7, 0, "");
  EXPECT_EQ(Queue().Cursor, 0u);
  EXPECT_EQ(Queue().Entries[0].NetMailSize, 7);
  EXPECT_EQ(QueueCount(), 3);
}

TEST_F(QueueTest, FreeQueueEmptiesAndTheQueueCanFillAgain) {
  FreeQueue();  // an empty queue
  MarkNode(Addr(1, 1, 1), "");
  MarkNode(Addr(2, 2, 2), "");
  FreeQueue();
  EXPECT_EQ(QueueCount(), 0);
  EXPECT_FALSE(Queue().HasCursor());
  // This address had place 1 before the queue was freed. Getting place 0 now shows that its old
  // place was forgotten along with the entries.
  MarkNode(Addr(2, 2, 2), "");
  EXPECT_EQ(QueueCount(), 1);
  EXPECT_EQ(Queue().Cursor, 0u);
}

TEST_F(QueueTest, OutOfMemoryForAnEntryEndsTheOs2Run) {
  SetBuild(&Os2Build);
  MarkNode(Addr(1, 1, 1), "");  // memory to spare
  // Exactly the size of one entry is still too little for a new one, as the failure below shows.
  Env.Host.Memory = sizeof(tQueueEntry);
  MarkNode(Addr(1, 1, 1), "C");  // no new entry, no check
  ClearLog();
  try {
    MarkNode(Addr(2, 2, 2), "");
    FAIL() << "the run went on";
  } catch (const tTerminated& stop) {
    EXPECT_EQ(stop.Code, 1);
  }
  const std::vector<std::string> expected = {
      "Out of memory!", "In module: Accamulating queue statistic"};
  EXPECT_EQ(Log(), expected);
  // The entries are gone by the time the run ends, including the one that was made while there was
  // memory.
  EXPECT_EQ(QueueCount(), 0);
}

TEST_F(QueueTest, TheWin32BuildMakesNoMemoryCheck) {
  Env.Host.Memory = 0;
  MarkNode(Addr(1, 1, 1), "");
  EXPECT_EQ(QueueCount(), 1);
}

TEST(StampTextTest, FieldsGetTwoDigitsAndTheYearItsOwn) {
  // A single digit gets a leading zero and two digits stay as they are, but a longer value gets a
  // zero as well: 123 becomes "0123". The year is written without padding, so 99 stays "99".
  struct {
    uint16_t Year, Month, Day, Hour, Minute, Second;
    const char* Text;
  } const cases[] = {
      {1999, 11, 9, 7, 5, 4, "07:05:04  09/11/1999"},
      {2026, 12, 31, 23, 59, 58, "23:59:58  31/12/2026"},
      {0, 0, 0, 0, 0, 0, "00:00:00  00/00/0"},
      {99, 100, 7, 123, 10, 9, "0123:10:09  07/0100/99"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(StampText(c.Year, c.Month, c.Day, c.Hour, c.Minute, c.Second),
              c.Text);
}

TEST(StampTextTest, FileStampTextDecodesTheStamp) {
  EXPECT_EQ(FileStampText(Stamp(1999, 11, 9, 7, 5, 4)), "07:05:04  09/11/1999");
  EXPECT_EQ(FileStampText(Stamp(2107, 12, 31, 23, 59, 58)),
            "23:59:58  31/12/2107");
  // Decoding checks nothing: zero gives month 0 and day 0 of 1980, and all bits set give each
  // field its largest value, such as month 15 and second 62.
  EXPECT_EQ(FileStampText(0), "00:00:00  00/00/1980");
  EXPECT_EQ(FileStampText(0xFFFFFFFFu), "31:63:62  31/15/2107");
}

TEST(StampTest, LocalDateTimeBecomesAStamp) {
  EXPECT_EQ(StampOfDateTime(tDateTime{1999, 11, 9, 7, 5, 5, 2}),
            Stamp(1999, 11, 9, 7, 5, 4));
  // Years outside the seven bits are held at the ends of the range: 1970 gives the year field 0
  // (1980) and 2200 gives 127 (2107), instead of wrapping.
  EXPECT_EQ(StampOfDateTime(tDateTime{1970, 1, 1, 0, 0, 0, 4}) >> 25, 0u);
  EXPECT_EQ(StampOfDateTime(tDateTime{2200, 1, 1, 0, 0, 0, 4}) >> 25, 127u);
}

// Keys met first are inserted with the place given, met again give the
// place they were inserted with, across the index's growth; keys that
// differ only in their low or high bits stay apart.
TEST(QueueIndexTest, FindOrInsertGivesThePlaceOfTheFirstInsertion) {
  tQueueIndex index;
  std::vector<uint64_t> keys;
  // Odd numbers stay in the low bits and even ones move to the top 16, where anything below 3000
  // fits. The first key is 0, so zero has to work as an ordinary key.
  for (uint64_t k = 0; k < 3000; ++k) keys.push_back(k % 2 ? k : k << 48);
  bool found = true;
  for (size_t i = 0; i < keys.size(); ++i) {
    EXPECT_EQ(index.FindOrInsert(keys[i], static_cast<uint32_t>(i), found), i);
    EXPECT_FALSE(found) << keys[i];
  }
  for (size_t i = 0; i < keys.size(); ++i) {
    // The place offered here is one no key was given, so getting i back shows that it is ignored
    // for a known key.
    EXPECT_EQ(index.FindOrInsert(keys[i], 99999, found), i);
    EXPECT_TRUE(found) << keys[i];
    ASSERT_NE(index.Find(keys[i]), nullptr);
    EXPECT_EQ(*index.Find(keys[i]), i);
  }
  // The keys inserted are either below 3000 or multiples of 2 to the 48th, so this one was not
  // among them.
  EXPECT_EQ(index.Find(1ull << 47), nullptr);
}

}  // namespace
