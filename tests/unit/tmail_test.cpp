/*
 * Checks how ScanTMailPackets turns packet files on disk into queue entries and log lines, and
 * which directory entries EntryPassesFilter lets through. A scan test writes packets into a
 * temporary directory, may make Host misreport a size or refuse an open, runs the scan, then reads
 * the global queue and the captured console log. Platform, Config, queue and log are state shared
 * with the scanner, so the fixture sets them up before a test body runs. A test that scans twice
 * calls InitQueue in between, so that the second result stands alone.
 */
#include <gtest/gtest.h>

#include <sys/time.h>
#include <unistd.h>

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "config/address.h"
#include "config/config.h"
#include "outbound/file_stamp.h"
#include "outbound/queue.h"
#include "outbound/scanner.h"
#include "outbound/tmail_packets.h"
#include "driver/troubles.h"
#include "support/test_platform.h"
#include "unit/queue_log.h"

namespace {

// The real files, with a file that cannot be opened or that gives fewer
// bytes than listed when asked for.
class tPacketHost : public tTestPlatform {
 public:
  std::string Unopenable;                  // a file name
  std::map<std::string, int64_t> Listed;   // file name -> size the listing reports
  tListStatus ListEntries(const std::string& pattern,
                          std::vector<tFoundEntry>& entries) override {
    const tListStatus status = tTestPlatform::ListEntries(pattern, entries);
    // Only the size is replaced, after the real listing has run, so the status, the names and the
    // order stay as found. Files without an entry in Listed keep their true size.
    for (tFoundEntry& e : entries) {
      const auto size = Listed.find(e.Name);
      if (size != Listed.end()) e.Size = size->second;
    }
    return status;
  }
  std::unique_ptr<tFile> OpenFile(const std::string& path, tOpenMode mode) override {
    // The name is matched as the end of the path, since callers pass a directory in front. The
    // empty check matters because an empty suffix would match every path, and the length check
    // keeps the subtraction from wrapping round.
    if (!Unopenable.empty() && path.size() >= Unopenable.size() &&
        path.compare(path.size() - Unopenable.size(), Unopenable.size(), Unopenable) == 0)
      return nullptr;
    return tTestPlatform::OpenFile(path, mode);
  }
};

struct tHeaderFields {
  uint16_t Zone = 0, Net = 0, Node = 0, Point = 0;
};

// Stores the low byte first whatever the machine's byte order: 5020 is 0x139C, so it becomes 9C
// 13. The caller must make sure that offset + 1 lies inside the string.
void PutWord(std::string& bytes, size_t offset, uint16_t value) {
  bytes[offset] = static_cast<char>(value & 0xFF);
  bytes[offset + 1] = static_cast<char>(value >> 8);
}

// A packet of size bytes addressed to destination; the origin fields and
// everything else hold other numbers.
std::string Packet(const tHeaderFields& destination, size_t size = 60) {
  // Built at no less than 60 bytes, so the writes below stay in range even when a shorter packet
  // is wanted.
  std::string bytes(std::max<size_t>(size, 60), '\0');
  // The filler differs from byte to byte, so a field read from a wrong offset gives a wrong
  // address instead of a harmless zero. Bytes 58 and 59 stay zero.
  for (size_t i = 0; i < 58; ++i) bytes[i] = static_cast<char>(0x40 + i);
  PutWord(bytes, 2, destination.Node);
  PutWord(bytes, 22, destination.Net);
  PutWord(bytes, 36, destination.Zone);
  PutWord(bytes, 52, destination.Point);
  // Cuts or extends only at the end. A 59-byte packet therefore still has its four address fields
  // intact, and an extended one is padded with zeros.
  bytes.resize(size);
  return bytes;
}

// Packs a date and time in the DOS layout: years count from 1980 and seconds are kept in steps of
// two, so 12:00:07 is stored as 3 and reads back as 6.
uint32_t Stamp(unsigned year, unsigned month, unsigned day, unsigned hour,
               unsigned minute, unsigned second) {
  return ((year - 1980u) << 25) | (month << 21) | (day << 16) | (hour << 11) |
         (minute << 5) | (second / 2u);
}

void SetLocalTime(const std::string& path, int year, int month, int day,
                  int hour, int minute, int second) {
  // A failed ASSERT leaves only this helper; the calling test is marked as failed but carries on.
  ASSERT_TRUE(SetFileTime(path, LocalTime(year, month, day, hour, minute, second))) << path;
}

class TMailTest : public ::testing::Test {
 protected:
  // The platform goes in first, so that the queue and log calls after it run against Host. The log
  // opens at debug level because most expected lines are not shown at the normal one.
  void SetUp() override {
    SetPlatform(&Host);
    Config = std::make_unique<tConfig>();
    Config->TMailPackets = Dir.Path() + "/";
    InitQueue();
    OpenConsoleLog(lfDebug);
  }
  // A packet file, dated 1 March 2010 unless told otherwise.
  void WritePacket(const std::string& name, const tHeaderFields& to, size_t size = 60) {
    Dir.Write(name, Packet(to, size));
    SetLocalTime(Dir / name, 2010, 3, 1, 10, 0, 0);
  }
  std::vector<std::string> Log() { return LoggedTexts(Host.Console); }
  const tQueueEntry* EntryFor(const tAddress& a) {
    for (const tQueueEntry& e : Queue().Entries)
      if (e.Address == a) return &e;
    return nullptr;
  }
  tTestEnvironment Env;
  tPacketHost Host;
  tTempDir Dir;
};

TEST_F(TMailTest, AShortFileIsBadAndCountsNothing) {
  // One byte below the 60-byte minimum. The address fields are still present, so only the length
  // can make the file bad.
  WritePacket("0000ABCD.PKT", {2, 5020, 1234, 5}, 59);
  ScanTMailPackets();
  EXPECT_EQ(QueueCount(), 0);
  const std::vector<std::string> expected = {
      "T-Mail packets directory", "Analyze 0000ABCD.PKT", "Bad file 0000ABCD.PKT"};
  EXPECT_EQ(Log(), expected);
}

TEST_F(TMailTest, TheDestinationComesFromTheHeader) {
  WritePacket("0000ABCD.PKT", {2, 5020, 1234, 5}, 300);
  ScanTMailPackets();
  ASSERT_EQ(QueueCount(), 1);
  const tQueueEntry& e = Queue().Entries[0];
  EXPECT_EQ(AddressText(e.Address), "2:5020/1234.5");
  EXPECT_EQ(e.NetMailCount, 1);
  // The size counted is that of the whole file, header included.
  EXPECT_EQ(e.NetMailSize, 300);
  EXPECT_EQ(e.Flags, "     N  ");
  EXPECT_EQ(e.OldestYear, 2010);
  EXPECT_EQ(e.OldestMonth, 3);
  EXPECT_EQ(e.OldestHour, 10);
  const std::vector<std::string> expected = {
      "T-Mail packets directory", "Analyze 0000ABCD.PKT",
      "Decoded address 2:5020/1234.5"};
  EXPECT_EQ(Log(), expected);
}

TEST_F(TMailTest, EmptyPacketsAndPolls) {
  // Flags doubles as the marker for the expected outcome: nullptr means that no entry may appear.
  // A request packet always gets its entry, because it counts one file even when its empty mail is
  // treated as a poll.
  struct {
    const char* Name;
    bool EmptyAsPoll;
    uint16_t NetMail, Files;
    const char* Flags;
  } const cases[] = {
      {"00000001.PKT", true, 0, 0, nullptr},
      {"00000001.PKT", false, 1, 0, "     N  "},
      {"00000001.PKH", false, 1, 0, "      H "},
      {"00000001.PKR", true, 0, 1, "       R"},
      {"00000001.PKR", false, 1, 1, "       R"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.Name) + (c.EmptyAsPoll ? " as poll" : ""));
    // A fresh directory for each case keeps the previous packet out of the scan; it is removed at
    // the end of the pass, so the setting has to be pointed at the new one.
    tTempDir dir;
    Config->TMailPackets = dir.Path() + "/";
    Config->EmptyPackAsPoll = c.EmptyAsPoll;
    // The default 60 bytes are a bare header, which is what counts as an empty packet.
    dir.Write(c.Name, Packet({1, 2, 3, 0}));
    InitQueue();
    ScanTMailPackets();
    if (!c.Flags) {
      EXPECT_EQ(QueueCount(), 0);
      continue;
    }
    ASSERT_EQ(QueueCount(), 1);
    const tQueueEntry& e = Queue().Entries[0];
    EXPECT_EQ(e.NetMailCount, c.NetMail);
    // An uncounted packet must add no bytes either: 60 * 0 is 0, and 60 * 1 is the bare header.
    EXPECT_EQ(e.NetMailSize, 60 * c.NetMail);
    EXPECT_EQ(e.FilesCount, c.Files);
    EXPECT_EQ(e.FilesSize, 0);
    EXPECT_EQ(e.Flags, c.Flags);
  }
}

TEST_F(TMailTest, ARequestPacketCountsItsRequestFile) {
  WritePacket("0000ABCE.PKR", {2, 5020, 1234, 5}, 100);
  Dir.Write("0000ABCE.REQ", std::string(40, 'r'));
  // Older than the packet's 2010 date, so the entry's oldest time must come from the request file.
  // The second is even and survives two-second rounding.
  SetLocalTime(Dir / "0000ABCE.REQ", 2001, 2, 3, 4, 5, 6);
  ScanTMailPackets();
  ASSERT_EQ(QueueCount(), 1);
  const tQueueEntry& e = Queue().Entries[0];
  EXPECT_EQ(e.NetMailSize, 100);
  EXPECT_EQ(e.NetMailCount, 1);
  EXPECT_EQ(e.FilesSize, 40);
  EXPECT_EQ(e.FilesCount, 1);
  EXPECT_EQ(StampText(e.OldestYear, e.OldestMonth, e.OldestDay, e.OldestHour,
                      e.OldestMinute, e.OldestSecond),
            "04:05:06  03/02/2001");
}

TEST_F(TMailTest, AMissingRequestFileCountsNothingAtTheCurrentTime) {
  // Starts at a value no file can have, so the zero expected below proves that the call wrote it.
  int64_t size = -1;
  uint32_t stamp = 0;
  FindRequestFile("0000ABCE.PKR", size, stamp);
  EXPECT_EQ(size, 0);
  EXPECT_EQ(stamp, Stamp(2026, 12, 20, 12, 0, 0));

  WritePacket("0000ABCE.PKR", {1, 1, 1, 0}, 70);
  Dir.MakeDir("0000ABCE.REQ");  // a directory is no request file
  ScanTMailPackets();
  ASSERT_EQ(QueueCount(), 1);
  // The request still counts as one file of size 0. The oldest year stays 2010, since the current
  // time used for a missing file is later than the packet's.
  EXPECT_EQ(Queue().Entries[0].FilesCount, 1);
  EXPECT_EQ(Queue().Entries[0].FilesSize, 0);
  EXPECT_EQ(Queue().Entries[0].OldestYear, 2010);
}

TEST_F(TMailTest, NamesOnDiskMayBeLowerCase) {
  WritePacket("0000abce.pkr", {1, 1, 1, 0}, 70);
  Dir.Write("0000abce.req", std::string(7, 'r'));
  ScanTMailPackets();
  ASSERT_EQ(QueueCount(), 1);
  EXPECT_EQ(Queue().Entries[0].NetMailSize, 70);
  EXPECT_EQ(Queue().Entries[0].FilesSize, 7);
}

TEST_F(TMailTest, AWildcardInAPacketNameFindsOnlyItsOwnRequest) {
  WritePacket("A*.PKR", {1, 1, 1, 0}, 70);
  // Taken as a pattern, A*.REQ would match this file and add 9 bytes; taken as a plain name it
  // matches nothing.
  Dir.Write("AB.REQ", std::string(9, 'r'));
  ScanTMailPackets();
  ASSERT_EQ(QueueCount(), 1);
  EXPECT_EQ(Queue().Entries[0].FilesCount, 1);
  EXPECT_EQ(Queue().Entries[0].FilesSize, 0);
  // This one is the packet's own request, differing only in case. The expected 5 shows that AB.REQ
  // is still passed over.
  Dir.Write("a*.req", std::string(5, 'r'));
  InitQueue();
  ScanTMailPackets();
  EXPECT_EQ(Queue().Entries[0].FilesSize, 5);
}

TEST_F(TMailTest, KindsAreReadInTheirOrderAndOtherFilesAreLeftAlone) {
  WritePacket("00000003.PKR", {1, 1, 3, 0}, 61);
  WritePacket("00000002.PKH", {1, 1, 2, 0}, 61);
  WritePacket("00000001.PKT", {1, 1, 1, 0}, 61);
  WritePacket("00000004.PKX", {1, 1, 4, 0}, 61);
  WritePacket("00000005.PK", {1, 1, 5, 0}, 61);
  // A bare name without a dot has no extension, so it must not be taken for a packet.
  WritePacket("PKT", {1, 1, 6, 0}, 61);
  Dir.MakeDir("FOLDER.PKT");
  ScanTMailPackets();
  std::vector<std::string> order;
  for (const tQueueEntry& e : Queue().Entries) order.push_back(AddressText(e.Address));
  EXPECT_EQ(order, (std::vector<std::string>{"1:1/1.0", "1:1/2.0", "1:1/3.0"}));
  for (const std::string& line : Log()) EXPECT_EQ(line.find("FOLDER"), std::string::npos);
}

TEST_F(TMailTest, OnlyTheDirectoryLineIsANormalLine) {
  // SetUp has already opened the log at debug level, so it is reset before being opened again at
  // the normal one.
  ResetLog();
  OpenConsoleLog(lfNormal);
  WritePacket("0000ABCD.PKT", {2, 5020, 1234, 5}, 59);
  WritePacket("0000ABCE.PKT", {2, 5020, 1234, 5}, 61);
  ScanTMailPackets();
  EXPECT_EQ(Log(), std::vector<std::string>{"T-Mail packets directory"});
}

TEST_F(TMailTest, NothingHappensWithoutTheSetting) {
  WritePacket("0000ABCE.PKT", {2, 5020, 1234, 5}, 61);
  Config->TMailPackets.clear();
  ScanTMailPackets();
  EXPECT_EQ(QueueCount(), 0);
  EXPECT_TRUE(Log().empty());
}

// Told once, and the scan stops; the console log's line is the warning.
TEST_F(TMailTest, AMissingDirectoryIsToldOnce) {
  Config->TMailPackets = Dir.Path() + "/NOWHERE/";
  ScanTMailPackets();
  EXPECT_EQ(QueueCount(), 0);
  // The message repeats the setting as given, with its trailing slash.
  const std::string text = "Path of directory " + Dir.Path() + "/NOWHERE/ not found";
  EXPECT_EQ(Log(), (std::vector<std::string>{"T-Mail packets directory", text}));
  EXPECT_EQ(Host.Warnings, "");
  EXPECT_TRUE(TroublesMet());
}

TEST_F(TMailTest, AFileThatCannotBeOpenedIsReportedAndSkipped) {
  WritePacket("0000ABCD.PKT", {2, 5020, 1234, 5}, 61);
  WritePacket("0000ABCE.PKT", {2, 5020, 1235, 0}, 61);
  Host.Unopenable = "0000ABCD.PKT";
  ScanTMailPackets();
  ASSERT_EQ(QueueCount(), 1);
  EXPECT_EQ(AddressText(Queue().Entries[0].Address), "2:5020/1235.0");
  const std::vector<std::string> log = Log();
  EXPECT_NE(std::find(log.begin(), log.end(), "File 0000ABCD.PKT not found"), log.end());
}

// The listing saw a whole packet, but the file has shrunk when it is read.
TEST_F(TMailTest, AFileShorterThanItsListingIsBad) {
  WritePacket("0000ABCD.PKT", {2, 5020, 1234, 5}, 30);
  // The listed 100 bytes pass a check on the listing alone, so the shortage can only show when the
  // 30 real bytes are read.
  Host.Listed["0000ABCD.PKT"] = 100;
  ScanTMailPackets();
  EXPECT_EQ(QueueCount(), 0);
  EXPECT_EQ(Log().back(), "Bad file 0000ABCD.PKT");
}

TEST_F(TMailTest, HugePacketsKeepTheirSize) {
  // 3221225479 is above the signed 32-bit limit of 2147483647, so a narrower size would come out
  // negative. The shift starts from a 64-bit 3 for the same reason.
  const int64_t size = (int64_t{3} << 30) + 7;
  WritePacket("0000ABCD.PKT", {2, 5020, 1234, 5}, 60);
  // Extending with truncate keeps the header and adds zeros, without the test having to write 3
  // GB.
  ASSERT_EQ(truncate((Dir / "0000ABCD.PKT").c_str(), size), 0);
  ScanTMailPackets();
  ASSERT_EQ(QueueCount(), 1);
  EXPECT_EQ(Queue().Entries[0].NetMailSize, size);
}

TEST_F(TMailTest, ScanningWritesNothing) {
  WritePacket("0000ABCD.PKT", {2, 5020, 1234, 5}, 59);
  WritePacket("0000ABCE.PKR", {2, 5020, 1234, 5}, 100);
  WritePacket("0000ABCF.PKH", {2, 5020, 1234, 5}, 60);
  Dir.Write("0000ABCE.REQ", "FILE.ZIP\r\n");
  Host.Unopenable = "0000ABCF.PKH";
  // Maps each name to its contents and modification time, so an added, removed, rewritten or
  // merely touched file shows up. The map sorts by name, which makes the listing order irrelevant.
  auto snapshot = [&] {
    std::map<std::string, std::string> files;
    for (const auto& e : std::filesystem::directory_iterator(Dir.Path())) {
      const std::string name = e.path().filename().string();
      files[name] = Dir.Read(name) + "@" +
          std::to_string(std::filesystem::last_write_time(e.path()).time_since_epoch().count());
    }
    return files;
  };
  const auto before = snapshot();
  ScanTMailPackets();
  EXPECT_EQ(snapshot(), before);
}

TEST(DirFilterTest, AttributesOutsideTheFilterExclude) {
  // The cases fix one rule: an entry is left out when it has an attribute that the filter lacks,
  // except that read-only never excludes. The filter does not demand its own bits, so a plain file
  // with attribute 0 passes a faDirectory filter, while a hidden directory fails it.
  const uint8_t filesOnly = faAnyFile & ~(faVolumeId | faDirectory);
  struct {
    uint8_t Attr, Filter;
    bool Listed;
  } const cases[] = {
      {faArchive, filesOnly, true},
      {faArchive | faReadOnly | faHidden, filesOnly, true},
      {0, filesOnly, true},
      {faDirectory, filesOnly, false},
      {faVolumeId, filesOnly, false},
      {faDirectory, faDirectory, true},
      {0, faDirectory, true},
      {faReadOnly, faDirectory, true},
      {faArchive, faDirectory, false},
      {faHidden | faDirectory, faDirectory, false},
      {faSysFile, faAnyFile, true},
      {faDirectory | faHidden, faAnyFile, true},
      {faReadOnly, 0, true},
      {faSysFile, faHidden, false},
  };
  // The attributes are printed as int because a uint8_t would be streamed as a character.
  for (const auto& c : cases)
    EXPECT_EQ(EntryPassesFilter(c.Attr, c.Filter), c.Listed)
        << int(c.Attr) << " with filter " << int(c.Filter);
}

}  // namespace
