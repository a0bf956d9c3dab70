/*
 * Checks how the queue is sorted, summed and compared by age, with hand-written orders and with a
 * slow model of the same sort. The model orders the entries by address and then, for the other
 * sortings, runs a second exchange pass whose treatment of equal keys the real sort must match
 * exactly. Small, random and extreme queues go through both, and the results are compared place by
 * place. The queue and the configuration are global, so tests fill the queue afresh before a sort,
 * and Sorting must be set before SortQueue is called.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "config/address.h"
#include "config/config.h"
#include "outbound/exchange_order.h"
#include "outbound/queue.h"
#include "outbound/sort.h"
#include "support/test_platform.h"
#include "unit/queue_log.h"

namespace {

tAddress Addr(uint16_t zone, uint16_t net, uint16_t node, uint16_t point = 0) {
  return tAddress{zone, net, node, point};
}

// The members stand in the order of the braces in the tests: {2026, 12, 1, 8, 0, 0} is 08:00:00 on
// 1 December 2026.
struct tDay {
  uint16_t Year, Month, Day, Hour, Minute, Second;
};

// The whole total goes into NetMailSize and no count is set, so an entry may have bytes but 0
// files. Entries made without a day share one date and time, which leaves them equal under the
// date orders.
tQueueEntry Entry(const tAddress& a, int64_t totalSize = 0,
                  tDay day = {2026, 12, 20, 12, 0, 0}) {
  tQueueEntry e;
  e.Address = a;
  e.NetMailSize = totalSize;
  e.OldestYear = day.Year;
  e.OldestMonth = day.Month;
  e.OldestDay = day.Day;
  e.OldestHour = day.Hour;
  e.OldestMinute = day.Minute;
  e.OldestSecond = day.Second;
  return e;
}

// Fills the list directly, so the address index has to be kept by hand: the size before push_back
// is the new entry's place. Addresses must be distinct, or a later entry takes over the index of
// an earlier one. The cursor is left on the last entry, so that a test can see it move to the
// first.
void FillQueue(const std::vector<tQueueEntry>& entries) {
  InitQueue();
  for (const tQueueEntry& e : entries) {
    Queue().Index[AddressKey(e.Address)] = Queue().Entries.size();
    Queue().Entries.push_back(e);
  }
  Queue().Cursor = entries.empty() ? NoEntry : entries.size() - 1;
}

std::vector<std::string> QueueAddresses() {
  std::vector<std::string> texts;
  for (const tQueueEntry& e : Queue().Entries) texts.push_back(AddressText(e.Address));
  return texts;
}

// Compares the listed fields one by one. A field missing from this tuple could be lost or mixed up
// in an exchange without a test noticing.
bool SamePayload(const tQueueEntry& a, const tQueueEntry& b) {
  auto fields = [](const tQueueEntry& e) {
    return std::make_tuple(e.Address.Zone, e.Address.Net, e.Address.Node,
                           e.Address.Point, e.OldestYear, e.OldestMonth,
                           e.OldestDay, e.OldestHour, e.OldestMinute,
                           e.OldestSecond, e.NetMailSize, e.NetMailCount,
                           e.ArcMailSize, e.ArcMailCount, e.FilesSize,
                           e.FilesCount, e.Flags);
  };
  return fields(a) == fields(b);
}

// The exchange passes as a plain walk over the list, for comparison.
bool Before(const tAddress& a, const tAddress& b) {
  // Compares numbers from zone down to point, so 2:5020/12 comes before 2:5020/100, and a node,
  // with point 0, before its own points.
  return std::tie(a.Zone, a.Net, a.Node, a.Point) <
         std::tie(b.Zone, b.Net, b.Node, b.Point);
}

// Tells whether b, which stands later in the list, must change places with a. The tests are
// strict, so equal entries are never exchanged. Pass -1 is the address pass; soNode has no case of
// its own because that pass already gives its order.
bool ExchangeWanted(int pass, const tQueueEntry& a, const tQueueEntry& b) {
  const int day = CompareOldest(a, b, false);
  switch (pass) {
    case -1: return Before(b.Address, a.Address);
    case soSize: return b.TotalSize() > a.TotalSize();
    // Here the time of day counts too, while the next two cases compare the date alone and leave
    // ties within a day to size or address.
    case soDays: return CompareOldest(a, b, true) == 1;
    case soDaysSize: return day == 1 || (day == 0 && b.TotalSize() > a.TotalSize());
    case soDaysNode: return day == 1 || (day == 0 && Before(b.Address, a.Address));
  }
  return false;
}

// Place a is compared with each later place and takes over the better entry at once, so later
// comparisons use the new holder. An entry thrown back can land behind its equals, which is why
// this order differs from that of a stable sort. Writing a + 1 < size keeps an empty list from
// wrapping below zero.
void PlainExchangePass(int pass) {
  std::vector<tQueueEntry>& list = Queue().Entries;
  for (size_t a = 0; a + 1 < list.size(); ++a)
    for (size_t b = a + 1; b < list.size(); ++b)
      if (ExchangeWanted(pass, list[a], list[b])) ExchangePayloads(a, b);
}

// The address pass comes first so that the second pass starts from one fixed order, whatever order
// the entries were created in. Without it, equal sizes or dates would end up in places that depend
// on creation.
void PlainSortQueue(tSortOrder sorting) {
  PlainExchangePass(-1);
  if (sorting != soNode) PlainExchangePass(sorting);
}

const tSortOrder AllOrders[] = {soSize, soNode, soDays, soDaysSize, soDaysNode};

class SortTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Config = std::make_unique<tConfig>();
    Config->Sorting = soNode;
    InitQueue();
    OpenConsoleLog();
  }
  std::vector<std::string> Log() { return LoggedTexts(Env.Host.Console); }
  // SortQueue takes its order from the configuration, not from an argument.
  void Sort(tSortOrder sorting) {
    Config->Sorting = sorting;
    SortQueue();
  }
  tTestEnvironment Env;
};

TEST_F(SortTest, NodeOrdersByZoneNetNodePoint) {
  FillQueue({Entry(Addr(2, 5020, 100, 1)), Entry(Addr(1, 1, 1)),
             Entry(Addr(2, 5020, 100)), Entry(Addr(2, 5020, 12))});
  Sort(soNode);
  const std::vector<std::string> expected = {"1:1/1.0", "2:5020/12.0",
                                             "2:5020/100.0", "2:5020/100.1"};
  EXPECT_EQ(QueueAddresses(), expected);
  EXPECT_EQ(Queue().Cursor, 0u);
  EXPECT_EQ(Log(), std::vector<std::string>{"Sort data in queue"});
}

// In the first case the list starts as a, b, c with 10, 10, 20. Place 0 keeps a against b, then
// exchanges a with c, which gives c, b, a; b and a are equal and stay. A stable sort would give c,
// a, b instead.
TEST_F(SortTest, SizeKeepsTheExchangeOrderOfEqualTotals) {
  // a, b, c and d stand for 1:1/1 to 1:1/4, created in reverse.
  struct {
    std::vector<int64_t> Sizes;  // of a, b, c, d
    std::vector<std::string> Order;
  } const cases[] = {
      {{10, 10, 20}, {"1:1/3.0", "1:1/2.0", "1:1/1.0"}},
      {{10, 20, 10, 30}, {"1:1/4.0", "1:1/2.0", "1:1/3.0", "1:1/1.0"}},
      {{5, 5, 5}, {"1:1/1.0", "1:1/2.0", "1:1/3.0"}},
  };
  for (const auto& c : cases) {
    std::vector<tQueueEntry> entries;
    // Counts down from the last size, testing i before lowering it, so the unsigned index stops at
    // 0. The reversed creation order shows that the address pass runs before the size pass.
    for (size_t i = c.Sizes.size(); i-- > 0;)
      entries.push_back(Entry(Addr(1, 1, static_cast<uint16_t>(i + 1)), c.Sizes[i]));
    FillQueue(entries);
    Sort(soSize);
    EXPECT_EQ(QueueAddresses(), c.Order);
  }
}

// By netmail alone the first entry would win, 100 against 50; with all three kinds the second has
// 50 + 40 + 20 = 110.
TEST_F(SortTest, TotalSizeCountsAllThreeKinds) {
  tQueueEntry small = Entry(Addr(1, 1, 1), 100);
  tQueueEntry big = Entry(Addr(1, 1, 2), 50);
  big.ArcMailSize = 40;
  big.FilesSize = 20;
  FillQueue({small, big});
  Sort(soSize);
  EXPECT_EQ(QueueAddresses(), (std::vector<std::string>{"1:1/2.0", "1:1/1.0"}));
}

// Entries 1 and 2 share a day. With the time counted, 08:00 puts entry 2 ahead of 20:00; by date
// and address, entry 1 leads. Entry 3 is first both times, since its earlier date outweighs its
// late hour.
TEST_F(SortTest, DaysOrdersByTimeOfDayAndDaysNodeByAddress) {
  const tDay morning{2026, 12, 1, 8, 0, 0}, evening{2026, 12, 1, 20, 0, 0};
  const tDay earlierDay{2026, 11, 30, 23, 59, 58};
  const std::vector<tQueueEntry> entries = {
      Entry(Addr(1, 1, 1), 0, evening), Entry(Addr(1, 1, 2), 0, morning),
      Entry(Addr(1, 1, 3), 0, earlierDay)};
  FillQueue(entries);
  Sort(soDays);
  EXPECT_EQ(QueueAddresses(),
            (std::vector<std::string>{"1:1/3.0", "1:1/2.0", "1:1/1.0"}));
  // Filled again because the first sort has already reordered the queue.
  FillQueue(entries);
  Sort(soDaysNode);
  EXPECT_EQ(QueueAddresses(),
            (std::vector<std::string>{"1:1/3.0", "1:1/1.0", "1:1/2.0"}));
}

// On 1 December the sizes run 30, 20, 10, whatever the hour. The 99 bytes of 2 December still come
// last, because the date is compared before the size.
TEST_F(SortTest, DaysSizePutsTheLargestFirstWithinADay) {
  const tDay morning{2026, 12, 1, 8, 0, 0}, evening{2026, 12, 1, 20, 0, 0};
  FillQueue({Entry(Addr(1, 1, 1), 10, morning), Entry(Addr(1, 1, 2), 30, evening),
             Entry(Addr(1, 1, 3), 99, {2026, 12, 2, 0, 0, 0}),
             Entry(Addr(1, 1, 4), 20, morning)});
  Sort(soDaysSize);
  EXPECT_EQ(QueueAddresses(), (std::vector<std::string>{"1:1/2.0", "1:1/4.0",
                                                        "1:1/1.0", "1:1/3.0"}));
}

TEST_F(SortTest, EntriesAgedOnlyByTheirCreationSortLastUnderDays) {
  AddMail(Addr(1, 1, 1), mkFile, 100, 0, "");  // keeps the creation time
  MarkNode(Addr(1, 1, 2), "b");
  // A packed DOS date: 26 years after 1980, month 1, day 1, so 1 January 2006 at midnight. That is
  // older than the creation times of the other two entries.
  AddMail(Addr(1, 1, 3), mkNetMail, 10, (26u << 25) | (1u << 21) | (1u << 16), "");
  Sort(soDays);
  EXPECT_EQ(QueueAddresses().front(), "1:1/3.0");
}

// The log line is written even when there is nothing to sort.
TEST_F(SortTest, AnEmptyQueueStaysEmpty) {
  Sort(soDays);
  EXPECT_EQ(QueueCount(), 0);
  EXPECT_FALSE(Queue().HasCursor());
  EXPECT_EQ(Log(), std::vector<std::string>{"Sort data in queue"});
}

// The sort moves 3:3/3 from place 0 to 2 and 2:2/2 from 2 to 0, so the index by address must
// follow the new places.
TEST_F(SortTest, SortedEntriesAreFoundByAddress) {
  FillQueue({Entry(Addr(3, 3, 3), 1), Entry(Addr(1, 1, 1), 2),
             Entry(Addr(2, 2, 2), 3)});
  Sort(soSize);
  // Walks a copy, so that the loop stays valid even if a failed lookup were to add an entry. The
  // unchanged count shows that the address was found and not created anew.
  for (const tQueueEntry& e : std::vector<tQueueEntry>(Queue().Entries)) {
    const size_t count = QueueCount();
    LocateEntry(e.Address);
    EXPECT_EQ(Queue().Current().Address, e.Address);
    EXPECT_EQ(QueueCount(), count);
  }
}

// The result is 1 when the first entry is the later one, -1 when it is the earlier and 0 when they
// are equal. For 10:00:00 against 09:59:58 on one day it is 1 with the time and 0 by date alone.
TEST(CompareOldestTest, DateFirstThenTimeWhenAsked) {
  struct {
    tDay A, B;
    int WithTime, DateOnly;
  } const cases[] = {
      {{2000, 1, 1, 0, 0, 0}, {2000, 1, 1, 0, 0, 0}, 0, 0},
      {{2001, 1, 1, 0, 0, 0}, {2000, 12, 31, 23, 59, 58}, 1, 1},
      {{2000, 2, 1, 0, 0, 0}, {2000, 1, 31, 0, 0, 0}, 1, 1},
      {{2000, 1, 2, 0, 0, 0}, {2000, 1, 3, 0, 0, 0}, -1, -1},
      {{2000, 1, 2, 10, 0, 0}, {2000, 1, 2, 9, 59, 58}, 1, 0},
      {{2000, 1, 2, 10, 5, 0}, {2000, 1, 2, 10, 6, 0}, -1, 0},
      {{2000, 1, 2, 10, 5, 4}, {2000, 1, 2, 10, 5, 2}, 1, 0},
  };
  for (const auto& c : cases) {
    const tQueueEntry a = Entry(Addr(1, 1, 1), 0, c.A);
    const tQueueEntry b = Entry(Addr(1, 1, 2), 0, c.B);
    EXPECT_EQ(CompareOldest(a, b, true), c.WithTime);
    EXPECT_EQ(CompareOldest(a, b, false), c.DateOnly);
    // Swapping the arguments must turn the sign round, or an exchange pass could move the same
    // pair either way.
    EXPECT_EQ(CompareOldest(b, a, true), -c.WithTime);
  }
}

TEST(ExchangePayloadsTest, ContentsSwapPlacesStay) {
  tTestEnvironment env;
  FillQueue({Entry(Addr(1, 1, 1), 5), Entry(Addr(2, 2, 2), 7)});
  Queue().Entries[0].Flags = "b       ";
  const tQueueEntry first = Queue().Entries[0], second = Queue().Entries[1];
  ExchangePayloads(0, 1);
  EXPECT_TRUE(SamePayload(Queue().Entries[0], second));
  EXPECT_TRUE(SamePayload(Queue().Entries[1], first));
  // Exchanging a place with itself must leave its contents as they were.
  ExchangePayloads(1, 1);
  EXPECT_TRUE(SamePayload(Queue().Entries[1], first));
}

// Every sequence of up to 8 items over up to 4 keys.
TEST(ExchangePassOrderTest, EqualsThePlainPassOnEverySmallSequence) {
  for (size_t count = 0; count <= 8; ++count)
    for (int keys = 1; keys <= 4; ++keys) {
      // There are keys^count sequences, at most 4^8 = 65,536, and each code is read as a number
      // whose digits in base keys are the items. With 4 keys and 3 items, code 6 gives 2, 1, 0.
      // For count 0 there is one sequence, the empty one.
      size_t sequences = 1;
      for (size_t i = 0; i < count; ++i) sequences *= static_cast<size_t>(keys);
      for (size_t code = 0; code < sequences; ++code) {
        std::vector<int> key(count);
        for (size_t i = 0, rest = code; i < count; ++i, rest /= static_cast<size_t>(keys))
          key[i] = static_cast<int>(rest % static_cast<size_t>(keys));
        // Ends up holding, for each place, the original index of the item that lands there, which
        // is the form ExchangePassOrder returns.
        std::vector<size_t> plain(count);
        std::vector<int> walked = key;
        for (size_t i = 0; i < count; ++i) plain[i] = i;
        for (size_t a = 0; a + 1 < count; ++a)
          for (size_t b = a + 1; b < count; ++b)
            if (walked[b] < walked[a]) {
              std::swap(walked[a], walked[b]);
              std::swap(plain[a], plain[b]);
            }
        std::vector<tPassKey> passKeys(count);
        // The Low words are all alike, so High alone decides here.
        for (size_t i = 0; i < count; ++i) passKeys[i].High = static_cast<uint64_t>(key[i]);
        const std::vector<size_t> fast = ExchangePassOrder(passKeys);
        ASSERT_EQ(fast, plain) << count << " items, sequence " << code;
      }
    }
}

// Long runs of equal keys, and keys that differ in any byte of either word.
TEST(ExchangePassOrderTest, EqualsThePlainPassOnRandomTwoWordKeys) {
  // The values differ in low, middle and top bytes. Those with the highest bit set would sort
  // first if the words were compared as signed numbers.
  const uint64_t words[] = {0, 1, 0xFF, 0x100, 0xFF00000000ull, uint64_t{1} << 63,
                            ~uint64_t{0}};
  std::mt19937 random(20261221);
  for (int round = 0; round < 3000; ++round) {
    const size_t count = round < 2000 ? random() % 40 : random() % 400;
    // At most five different keys are dealt out to as many as 399 items, which makes the long runs
    // of equals.
    const size_t distinct = 1 + random() % 5;
    std::vector<tPassKey> pool(distinct);
    for (tPassKey& key : pool) {
      // About one key in three has its high word mixed with a random number, so that not all keys
      // come from the table.
      key.High = words[random() % 7] ^ (random() % 3 ? 0 : random());
      key.Low = words[random() % 7];
    }
    std::vector<tPassKey> keys(count);
    for (tPassKey& key : keys) key = pool[random() % distinct];
    // High decides, and Low counts only when the High words are equal.
    auto better = [](const tPassKey& x, const tPassKey& y) {
      return x.High != y.High ? x.High < y.High : x.Low < y.Low;
    };
    std::vector<size_t> plain(count);
    std::vector<tPassKey> walked = keys;
    for (size_t i = 0; i < count; ++i) plain[i] = i;
    for (size_t a = 0; a + 1 < count; ++a)
      for (size_t b = a + 1; b < count; ++b)
        if (better(walked[b], walked[a])) {
          std::swap(walked[a], walked[b]);
          std::swap(plain[a], plain[b]);
        }
    ASSERT_EQ(ExchangePassOrder(keys), plain) << "round " << round;
  }
}

// Random queues with many equal sizes and dates: the fast passes give the
// plain passes' order, entry for entry.
std::vector<tQueueEntry> RandomQueue(std::mt19937& random, size_t count) {
  // An address is drawn as 12 bits: 2 for the zone, 4 for the net, 4 for the node and 2 for the
  // point, so key 1000 is 0:15/10.0. Used keys are skipped to keep addresses distinct, which means
  // count must not exceed 4096 or the loop would not end.
  std::vector<tQueueEntry> entries;
  std::vector<bool> used(4096, false);
  // Drawn once per queue, so some queues have one size, day or hour throughout and others mix up
  // to four sizes, three days and three hours.
  const int sizes = 1 + static_cast<int>(random() % 4);
  const int days = 1 + static_cast<int>(random() % 3);
  const int times = 1 + static_cast<int>(random() % 3);
  while (entries.size() < count) {
    const unsigned key = random() % 4096;
    if (used[key]) continue;
    used[key] = true;
    tQueueEntry e;
    e.Address = Addr(static_cast<uint16_t>(key >> 10), static_cast<uint16_t>((key >> 6) & 15),
                     static_cast<uint16_t>((key >> 2) & 15), static_cast<uint16_t>(key & 3));
    const int64_t size = 10 * static_cast<int64_t>(random() % sizes);
    const int64_t part = size ? static_cast<int64_t>(random() % (size + 1)) : 0;
    e.NetMailSize = part;
    e.FilesSize = size - part;  // the same totals from different parts
    e.NetMailCount = static_cast<uint16_t>(random() % 3);
    e.OldestYear = 2026;
    e.OldestMonth = 12;
    e.OldestDay = static_cast<uint16_t>(1 + random() % days);
    e.OldestHour = static_cast<uint16_t>(10 + random() % times);
    e.OldestMinute = static_cast<uint16_t>(random() % 2 ? 0 : 30);
    e.OldestSecond = 0;
    // Flags and counts take no part in the order; they vary so that SamePayload notices an entry
    // whose contents did not move as a whole.
    e.Flags[2] = random() % 2 ? 'C' : ' ';
    entries.push_back(e);
  }
  return entries;
}

// Both sorts work on the one global queue, so the model's result is copied out before the queue is
// filled again. The sizes are checked first, because the loop uses the same index in both lists.
void ExpectSameOrder(const std::vector<tQueueEntry>& entries, tSortOrder sorting,
                     const char* what) {
  FillQueue(entries);
  PlainSortQueue(sorting);
  const std::vector<tQueueEntry> plain = Queue().Entries;
  FillQueue(entries);
  Config->Sorting = sorting;
  SortQueue();
  ASSERT_EQ(Queue().Entries.size(), plain.size()) << what;
  for (size_t i = 0; i < plain.size(); ++i)
    ASSERT_TRUE(SamePayload(Queue().Entries[i], plain[i]))
        << what << " sorting " << sorting << ", " << entries.size()
        << " entries, place " << i;
}

TEST_F(SortTest, FastPassesEqualThePlainPassesOnRandomQueues) {
  ResetLog();
  std::mt19937 random(20261220);
  for (int round = 0; round < 2000; ++round) {
    const std::vector<tQueueEntry> entries =
        RandomQueue(random, random() % 90);
    for (tSortOrder sorting : AllOrders) ExpectSameOrder(entries, sorting, "random");
  }
  for (size_t count : {500u, 1500u}) {
    const std::vector<tQueueEntry> entries = RandomQueue(random, count);
    for (tSortOrder sorting : AllOrders) ExpectSameOrder(entries, sorting, "large");
  }
}

// Growing totals in address order: every round of the SIZE pass exchanges
// along the whole rest of the list.
TEST_F(SortTest, FastPassesEqualThePlainPassesOnRisingSizes) {
  ResetLog();
  std::vector<tQueueEntry> entries;
  // Three neighbours share each total: entries 0 to 2 have 0 bytes, 3 to 5 have 10, and the last
  // has 6660. Dates are all equal.
  for (uint16_t i = 0; i < 2000; ++i)
    entries.push_back(Entry(Addr(1, 1, i), (i / 3) * 10, {2026, 12, 20, 12, 0, 0}));
  for (tSortOrder sorting : AllOrders) ExpectSameOrder(entries, sorting, "rising");
}

// Totals and date-time fields at the ends of their ranges, beyond what a
// listing gives: the keys still order as the plain comparisons do.
TEST_F(SortTest, FastPassesEqualThePlainPassesOnExtremeValues) {
  ResetLog();
  // Negative totals must sort below 0, which a key compared as unsigned would get wrong unless
  // adjusted. 255 and 256 lie on either side of a byte boundary.
  const int64_t sizes[] = {0, 1, 255, 256, int64_t{1} << 40, INT64_MAX / 2, -1, INT64_MIN / 2};
  const uint16_t fields[] = {0, 1, 12, 59, 255, 256, 65535};
  std::mt19937 random(65535);
  for (int round = 0; round < 200; ++round) {
    std::vector<tQueueEntry> entries;
    const size_t count = 1 + random() % 60;
    for (size_t i = 0; i < count; ++i) {
      // The node is the loop index, so addresses stay distinct although zone, net and point
      // repeat.
      tQueueEntry e = Entry(Addr(static_cast<uint16_t>(fields[random() % 7]),
                                 static_cast<uint16_t>(fields[random() % 7]),
                                 static_cast<uint16_t>(i), fields[random() % 7]),
                            sizes[random() % 8]);
      uint16_t* parts[] = {&e.OldestYear, &e.OldestMonth, &e.OldestDay,
                           &e.OldestHour, &e.OldestMinute, &e.OldestSecond};
      for (uint16_t* part : parts)
        if (random() % 3 == 0) *part = fields[random() % 7];
      entries.push_back(e);
    }
    for (tSortOrder sorting : AllOrders) ExpectSameOrder(entries, sorting, "extreme");
  }
}

class SumTest : public SortTest {};

TEST_F(SumTest, TotalsAndTheirLines) {
  tQueueEntry a = Entry(Addr(2, 5020, 1), 1000, {1999, 11, 9, 7, 5, 4});
  a.NetMailCount = 3;
  tQueueEntry b = Entry(Addr(2, 5020, 2), 2000, {2000, 1, 2, 3, 4, 6});
  b.NetMailCount = 4;
  FillQueue({a, b});
  SumQueue();
  const tQueueTotals& t = Queue().Totals;
  EXPECT_EQ(t.TotalSize, 3000);
  EXPECT_EQ(t.NetMailSize, 3000);
  EXPECT_EQ(t.TotalCount, 7);
  EXPECT_EQ(t.NetMailCount, 7);
  EXPECT_EQ(Queue().Cursor, 0u);
  const std::vector<std::string> expected = {
      "For 2:5020/1.0: NetMail = 3, ArcMail = 0, Files = 0 => 07:05:04  09/11/1999",
      "For 2:5020/2.0: NetMail = 4, ArcMail = 0, Files = 0 => 03:04:06  02/01/2000",
      "Total mail size: 3.000 bytes in 7 files",
  };
  EXPECT_EQ(Log(), expected);
}

// The lines for single entries are missing at this level. The total shows 0 files because the
// entry has a size but no counts.
TEST_F(SumTest, OnlyTheTotalLineIsANormalLine) {
  ResetLog();
  OpenConsoleLog(lfNormal);
  FillQueue({Entry(Addr(1, 1, 1), 1234567)});
  SumQueue();
  EXPECT_EQ(Log(), std::vector<std::string>{"Total mail size: 1.234.567 bytes in 0 files"});
}

TEST_F(SumTest, AnEmptyQueueLogsNoTotal) {
  SumQueue();
  EXPECT_TRUE(Log().empty());
  EXPECT_EQ(Queue().Totals.TotalSize, 0);
  EXPECT_EQ(Queue().Totals.TotalCount, 0);
}

// Two netmail sizes of 3 GiB add up to more than 32 bits hold, and 65535 + 2 = 65537 passes 16
// bits. The overall count is 65537 + 1 + 65535 = 131073, so the totals need wider fields than the
// entries' own counts.
TEST_F(SumTest, NeitherCountsNorSizesWrap) {
  const int64_t big = int64_t{3} << 30;
  tQueueEntry a = Entry(Addr(1, 1, 1), big);
  a.NetMailCount = 65535;
  a.ArcMailSize = big;
  a.ArcMailCount = 1;
  tQueueEntry b = Entry(Addr(1, 1, 2), big);
  b.NetMailCount = 2;
  b.FilesSize = 5;
  b.FilesCount = 65535;
  FillQueue({a, b});
  SumQueue();
  const tQueueTotals& t = Queue().Totals;
  EXPECT_EQ(t.NetMailSize, 2 * big);
  EXPECT_EQ(t.ArcMailSize, big);
  EXPECT_EQ(t.FilesSize, 5);
  EXPECT_EQ(t.TotalSize, 3 * big + 5);
  EXPECT_EQ(t.NetMailCount, 65537u);
  EXPECT_EQ(t.ArcMailCount, 1u);
  EXPECT_EQ(t.FilesCount, 65535u);
  EXPECT_EQ(t.TotalCount, 131073u);
  EXPECT_EQ(Log().back(), "Total mail size: 9.663.676.421 bytes in 131.073 files");
}

// Totals start from zero at each call; if they were carried over, the second sum would give 20.
TEST_F(SumTest, ASecondSumGivesTheSameTotals) {
  FillQueue({Entry(Addr(1, 1, 1), 10)});
  SumQueue();
  SumQueue();
  EXPECT_EQ(Queue().Totals.TotalSize, 10);
}

}  // namespace
