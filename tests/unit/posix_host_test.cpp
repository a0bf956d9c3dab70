#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utime.h>

#include <dirent.h>

#include <algorithm>
#include <cstdlib>

#include "platform/posix/directory_names.h"
#include "platform/posix/dos_stamp.h"
#include "platform/posix/entry_facts.h"
#include "platform/posix/machine_tag.h"
#include "platform/posix/mount_table.h"
#include "platform/posix/posix_platform.h"
#include "platform/posix/terminal_text.h"
#include "platform/posix/wildcard_match.h"
#include "platform/temporary_names.h"
#include "support/test_platform.h"

TEST(HostLayer, WildcardsFollowFindFirstFile) {
  const std::string twoHundredAs(200, 'a');  // lives as long as the cases
  const struct { const char* Mask; const char* Name; bool Match; } cases[] = {
      {"*.*", "README", true}, {"*.*", "a.b", true}, {"*", "x", true},
      {"OUTBOUND.*", "OUTBOUND", true}, {"OUTBOUND.*", "outbound.002", true},
      {"OUTBOUND.*", "OUTBOUNDX", false}, {"*.PKT", "1234abcd.pkt", true},
      {"*.PKT", "1234abcd.pkt.bak", false}, {"?.MSG", "1.msg", true},
      {"?.MSG", "12.msg", false}, {"0000????.?LO", "0000001F.FLO", true},
      {"*a*a*a*a*a*a*a*b", twoHundredAs.c_str(), false},
      {"FILE.TXT", "file.txt", true}, {"FILE.TXT", "file.txt2", false},
  };
  for (const auto& c : cases) EXPECT_EQ(WildcardMatch(c.Mask, c.Name), c.Match) << c.Mask << " " << c.Name;
}

TEST(HostLayer, NamesMatchWithoutRegardToCase) {
  tTestEnvironment env;
  tTempDir dir;
  dir.Write("Out/01f40064.clo", "x");
  EXPECT_EQ(env.Host.HostPath(dir.Path() + "\\OUT\\01F40064.CLO"), dir / "Out/01f40064.clo");
  EXPECT_EQ(env.Host.HostPath(dir / "OUT/NEW.FILE"), dir / "Out/NEW.FILE");
  EXPECT_EQ(env.Host.HostPath(dir / "MISSING/NEW.FILE"), dir / "MISSING/NEW.FILE");
  auto file = env.Host.OpenFile(dir.Path() + "/out/01F40064.CLO", tOpenMode::Read);
  ASSERT_TRUE(file);
  char c = 0;
  EXPECT_EQ(file->Read(&c, 1), 1);
  EXPECT_EQ(c, 'x');
}

// After a listing, names in that directory are resolved from it; what
// changed on disk since is still found under its new spelling.
TEST(HostLayer, ListedNamesResolveAndChangesAfterTheListingAreSeen) {
  tTestEnvironment env;
  tTempDir dir;
  dir.Write("out/01f40064.clo", "a");
  dir.Write("out/00010002.pnt/00000001.flo", "p");
  std::vector<tFoundEntry> entries;
  ASSERT_EQ(env.Host.ListEntries(dir / "OUT/*.*", entries), tListStatus::Ok);
  ASSERT_EQ(env.Host.ListEntries(dir / "OUT/00010002.PNT/*.*", entries), tListStatus::Ok);
  ASSERT_EQ(entries.size(), 1u);
  dir.Write("out/NEW.CLO", "n");                       // added after the listing
  ASSERT_EQ(unlink((dir / "out/01f40064.clo").c_str()), 0);
  dir.Write("out/01F40064.clo", "b");                  // the same name, spelt anew
  const struct {
    const char* Path;
    const char* Content;  // "" when it cannot be opened
  } cases[] = {
      {"OUT/01F40064.CLO", "b"}, {"out/new.clo", "n"}, {"OUT/00010002.PNT/00000001.FLO", "p"},
      {"out/gone.clo", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Path);
    auto file = env.Host.OpenFile(dir / c.Path, tOpenMode::Read);
    ASSERT_EQ(bool(file), *c.Content != 0);
    if (!file) continue;
    char byte = 0;
    EXPECT_EQ(file->Read(&byte, 1), 1);
    EXPECT_EQ(byte, c.Content[0]);
    std::vector<tFoundEntry> one;
    EXPECT_EQ(env.Host.ListEntries(dir / c.Path, one), tListStatus::Ok);
    EXPECT_EQ(one.size(), 1u);
  }
}

// The names read by one test's platform are not seen by the next one's.
TEST(HostLayer, AFreshEnvironmentRemembersNoListing) {
  tTempDir dir;
  dir.Write("out/01f40064.clo", "a");
  const std::string* hostDir = nullptr;
  const std::string* found = nullptr;
  {
    tTestEnvironment env;
    std::vector<tFoundEntry> entries;
    ASSERT_EQ(env.Host.ListEntries(dir / "OUT/*.*", entries), tListStatus::Ok);
    ASSERT_EQ(env.Host.DirectoryNames().RememberedName(dir / "OUT", "01F40064.CLO", hostDir, found),
              tRemembered::Found);
    EXPECT_EQ(*found, "01f40064.clo");
  }
  tTestEnvironment fresh;
  EXPECT_EQ(fresh.Host.DirectoryNames().RememberedName(dir / "OUT", "01F40064.CLO", hostDir, found),
            tRemembered::NotRead);
  EXPECT_EQ(fresh.Host.DirectoryNames().RememberedName(dir / "out", "01F40064.CLO", hostDir, found),
            tRemembered::NotRead);
}

TEST(HostLayer, ListingAttributesSizesAndStamps) {
  tTestEnvironment env;
  tTempDir dir;
  dir.Write("A.PKT", std::string(60, 'p'));
  dir.Write(".hidden", "");
  dir.Write("ro.txt", "r");
  dir.MakeDir("sub.pnt");
  chmod((dir / "ro.txt").c_str(), 0444);
  setenv("TZ", "UTC", 1);
  tzset();
  // 9 November 1999 07:05:05 UTC: seconds are halved and truncated.
  utimbuf times{942131105, 942131105};
  utime((dir / "A.PKT").c_str(), &times);
  std::vector<tFoundEntry> entries;
  ASSERT_EQ(env.Host.ListEntries(dir.Path() + "\\*.*", entries), tListStatus::Ok);
  auto find = [&](const std::string& name) {
    return *std::find_if(entries.begin(), entries.end(), [&](const tFoundEntry& e) { return e.Name == name; });
  };
  EXPECT_EQ(entries.size(), 4u);
  EXPECT_EQ(find("A.PKT").Attr, faArchive);
  EXPECT_EQ(find("A.PKT").Size, 60);
  EXPECT_EQ(find("A.PKT").Stamp, ((9u + 32 * 11 + 512 * 19) << 16) | (2 + 32 * 5 + 2048 * 7));
  EXPECT_EQ(find(".hidden").Attr, faArchive | faHidden);
  EXPECT_EQ(find("ro.txt").Attr, faArchive | faReadOnly);
  EXPECT_EQ(find("sub.pnt").Attr, faDirectory);
  EXPECT_EQ(env.Host.ListEntries(dir / "nothere/*.*", entries), tListStatus::PathMissing);
  EXPECT_EQ(env.Host.ListEntries(dir / "A.PKT/*.*", entries), tListStatus::PathMissing);
  EXPECT_EQ(env.Host.ListEntries(dir / "*.ZZZ", entries), tListStatus::Ok);
  EXPECT_TRUE(entries.empty());
}

TEST(HostLayer, DosStampLimits) {
  setenv("TZ", "UTC", 1);
  tzset();
  EXPECT_EQ(DosStampOf(0), 0x00210000u) << "before 1980: the first DOS date";
  EXPECT_EQ(DosStampOf(315532800), 0x00210000u) << "1 January 1980 00:00:00";
}

// Offsets of whole, half and three-quarter hours, half-hour summer time, a
// leap second, the turns of summer time and of the years, and zones changed
// by tzset while the same stamps are kept: each second of a run of minutes
// around them, in an order that keeps changing quarter.
TEST(HostLayer, ListingStampsAreLocalTimeAcrossOffsetChanges) {
  const char* zones[] = {"UTC", "Europe/Berlin", "America/St_Johns", "Asia/Kathmandu",
                         "Australia/Lord_Howe", "right/UTC", "Pacific/Chatham", "UTC"};
  const long long moments[] = {
      1711846800,  // 31 March 2024 01:00 UTC: Berlin to summer time
      1729990800,  // 27 October 2024 01:00 UTC: back
      1483228799,  // 31 December 2016 23:59:59 UTC: the last leap second
      1712415600,  // 6 April 2024 15:00 UTC: Lord Howe's half hour back
      1735689600,  // 1 January 2025
      4354819200,  // 2108: past the last DOS year
      315532800,   // 1980
  };
  const char* saved = getenv("TZ");
  const std::string before = saved ? saved : "";
  tDosStamps stamps;  // one for every zone, as a run's host layer keeps it
  for (const char* zone : zones) {
    setenv("TZ", zone, 1);
    tzset();
    for (long long moment : moments)
      for (long long d = -1900; d <= 1900; d += 7)
        for (long long t : {moment + d, moment - d / 3})
          ASSERT_EQ(stamps.Of(t), DosStampOf(t)) << zone << " " << t;
  }
  if (saved) setenv("TZ", before.c_str(), 1); else unsetenv("TZ");
  tzset();
}

TEST(HostLayer, OnlyRegularFilesAreOpened) {
  tTestEnvironment env;
  tTempDir dir;
  dir.MakeDir("d");
  EXPECT_FALSE(env.Host.OpenFile(dir / "d", tOpenMode::Read));
  EXPECT_FALSE(env.Host.OpenFile(dir / "d", tOpenMode::Create));
  EXPECT_FALSE(env.Host.OpenFile("/dev/zero", tOpenMode::Read));
  ASSERT_EQ(mkfifo((dir / "fifo").c_str(), 0600), 0);
  EXPECT_FALSE(env.Host.OpenFile(dir / "fifo", tOpenMode::Read)) << "never blocks on a FIFO";
  EXPECT_FALSE(env.Host.OpenFile(dir / "fifo", tOpenMode::Create));
}

TEST(HostLayer, CreateNewAndRenameNeverReplace) {
  tTestEnvironment env;
  tTempDir dir;
  dir.Write("1.msg", "old");
  EXPECT_FALSE(env.Host.OpenFile(dir / "1.MSG", tOpenMode::CreateNew));
  dir.Write("tmp", "new");
  EXPECT_FALSE(env.Host.RenameEntry(dir / "tmp", dir / "1.msg", false));
  EXPECT_EQ(dir.Read("1.msg"), "old");
  EXPECT_TRUE(env.Host.RenameEntry(dir / "tmp", dir / "2.msg", false));
  EXPECT_EQ(dir.Read("2.msg"), "new");
  EXPECT_FALSE(env.Host.EntryExists(dir / "tmp"));
}

// Names of this process's earlier life (a reused process id) are passed
// over; the temporary file is never one that exists.
TEST(HostLayer, TemporaryNamesTakenAlreadyArePassedOver) {
  tTestEnvironment env;
  tTempDir dir;
  const auto mine = [](unsigned n) { return TemporaryFileName(PosixMachinePart(), getpid(), n); };
  for (unsigned i = 0; i < 20; ++i) dir.Write(mine(i), "taken");
  tTemporary temporary = env.Host.CreateTemporary(dir.Path() + "/");
  ASSERT_TRUE(temporary.File);
  EXPECT_EQ(temporary.Name, dir / mine(20));
  EXPECT_TRUE(temporary.File->Close());
  for (unsigned i = 0; i < 20; ++i) EXPECT_EQ(dir.Read(mine(i)), "taken");
  EXPECT_FALSE(env.Host.CreateTemporary(dir / "missing/").File);
}

TEST(HostLayer, DrivesFromTheMountTable) {
  const std::string table =
      "sysfs /sys sysfs rw 0 0\n"
      "overlay / overlay rw 0 0\n"
      "/dev/sda1 /mnt/data ext4 rw 0 0\n"
      "tmpfs /tmp tmpfs rw 0 0\n"
      "overlay /var/lib/x overlay rw 0 0\n"
      "/dev/sdb1 /media/My\\040Stick vfat rw 0 0\n";
  const std::vector<tMountedDrive> drives = DrivesOfMountTable(table);
  ASSERT_EQ(drives.size(), 3u);
  EXPECT_EQ(drives[0].Letter, 'C');
  EXPECT_EQ(drives[0].MountPoint, "/");
  EXPECT_EQ(drives[0].FileSystem, "overlay");
  EXPECT_EQ(drives[1].Letter, 'D');
  EXPECT_EQ(drives[1].FileSystem, "ext4");
  EXPECT_EQ(drives[2].Letter, 'E');
  EXPECT_EQ(drives[2].MountPoint, "/media/My Stick");
}

TEST(HostLayer, DriveLettersReachMountPoints) {
  tTestEnvironment env;
  tTempDir dir;
  dir.Write("f.txt", "1");
  // Drive C is "/", so C:\<dir>\F.TXT is the file.
  std::string windowsPath = "C:" + dir.Path() + "\\F.TXT";
  std::replace(windowsPath.begin() + 2, windowsPath.end(), '/', '\\');
  EXPECT_EQ(env.Host.HostPath(windowsPath), dir / "f.txt");
  tPosixPlatform host;
  EXPECT_TRUE(host.DriveMask() & (1u << 2));
  int64_t total = 0, free = 0;
  EXPECT_TRUE(host.DriveSpaceBasic('C', total, free));
  EXPECT_GT(total, 0);
  EXPECT_EQ(host.DriveLabel('C'), "/");
  EXPECT_EQ(host.DriveFileSystem('Q'), "Unknown");
  EXPECT_FALSE(host.DriveSpaceBasic('Q', total, free));
  EXPECT_EQ(total, -1);
}

TEST(HostLayer, TerminalText) {
  EXPECT_EQ(Cp437ToUtf8("\x10\xC4\xFE" "a", 4), "\u25BA\u2500\u25A0a");
  // Control bytes are shown as their CP437 glyphs, so that no byte of a name
  // drives the terminal; TAB stays, and CR and LF inside a line are "?".
  EXPECT_EQ(Cp437ToUtf8("\x1b]0;T\a\x1b[2J\x7F", 11),
            "\u2190]0;T\u2022\u2190[2J\u2302");
  EXPECT_EQ(Cp437ToUtf8("\t\b\x0E\x1A\x1F\r\n", 7),
            "\t\u25D8\u266B\u2192\u25BC??");
  for (int c = 0; c < 0x80; ++c) {
    const char byte = static_cast<char>(c);
    const std::string shown = Cp437ToUtf8(&byte, 1);
    const bool kept = c == '\t' || (c >= 0x20 && c < 0x7F);
    EXPECT_EQ(shown == std::string(1, byte), kept) << c;
    if (!kept && c != 0 && c != '\r' && c != '\n') {
      EXPECT_GE(static_cast<unsigned char>(shown[0]), 0x80u) << c;  // one UTF-8 character
    }
  }
  EXPECT_EQ(Cp437ToUtf8("", 1), " ");  // the blank glyph of 0x00
  EXPECT_EQ(SgrOfAttribute(0x0E), "\x1b[0;93;40m");
  EXPECT_EQ(SgrOfAttribute(0x07), "\x1b[0;37;40m");
}

TEST(HostLayer, LinksAreFollowedAndDanglingOnesAreNotListed) {
  tTestEnvironment env;
  tTempDir dir;
  dir.Write("real.cut", std::string(100, 'x'));
  ASSERT_EQ(symlink((dir / "real.cut").c_str(), (dir / "01F40064.CUT").c_str()), 0);
  ASSERT_EQ(symlink((dir / "missing").c_str(), (dir / "01F40065.CUT").c_str()), 0);
  std::vector<tFoundEntry> entries;
  ASSERT_EQ(env.Host.ListEntries(dir / "*.CUT", entries), tListStatus::Ok);
  ASSERT_EQ(entries.size(), 2u);  // real.cut and the link to it
  for (const tFoundEntry& e : entries) EXPECT_EQ(e.Size, 100) << e.Name;
  ASSERT_EQ(env.Host.ListEntries(dir / "01F40065.CUT", entries), tListStatus::Ok);
  EXPECT_TRUE(entries.empty());
}

// A long listing is looked up on several threads: every entry must still
// carry its own facts, in the order the directory gives its names.
TEST(HostLayer, LongListingsKeepOrderAndFactsOfEveryEntry) {
  tTestEnvironment env;
  tTempDir dir;
  constexpr int Count = 5000;
  for (int i = 0; i < Count; ++i) {
    const std::string name = "F" + std::to_string(i) + ".BIN";
    if (i % 11 == 0)
      dir.MakeDir(name);
    else if (i % 7 == 0)
      ASSERT_EQ(symlink((dir / "missing").c_str(), (dir / name).c_str()), 0);
    else
      dir.Write(name, std::string(static_cast<size_t>(i % 300), 'x'));
  }
  std::vector<std::string> expected;
  DIR* d = opendir(dir.Path().c_str());
  ASSERT_NE(d, nullptr);
  while (dirent* e = readdir(d)) {
    const std::string name = e->d_name;
    if (name == "." || name == "..") continue;
    const int i = std::atoi(name.c_str() + 1);
    if (i % 11 != 0 && i % 7 == 0) continue;  // a link to nothing is not listed
    expected.push_back(name);
  }
  closedir(d);
  std::vector<tFoundEntry> entries;
  ASSERT_EQ(env.Host.ListEntries(dir / "*.BIN", entries), tListStatus::Ok);
  ASSERT_EQ(entries.size(), expected.size());
  for (size_t k = 0; k < entries.size(); ++k) {
    const tFoundEntry& e = entries[k];
    ASSERT_EQ(e.Name, expected[k]);
    const int i = std::atoi(e.Name.c_str() + 1);
    EXPECT_EQ(e.Attr, i % 11 == 0 ? faDirectory : faArchive) << e.Name;
    EXPECT_EQ(e.Size, i % 11 == 0 ? 0 : i % 300) << e.Name;
  }
}

// Never more threads than may run at once, and a short list on the
// calling thread alone.
TEST(HostLayer, ThreadsForALongListing) {
  const size_t counts[] = {0, 1, 1000, 5000, 100000, 10000000};
  for (unsigned threads = 0; threads <= 64; ++threads) {
    unsigned last = 1;
    for (size_t count : counts) {
      const unsigned used = StatThreadsFor(count, threads);
      EXPECT_GE(used, 1u) << count << " names, " << threads << " threads";
      EXPECT_LE(used, threads < 1 ? 1u : threads) << count << " names, " << threads << " threads";
      EXPECT_GE(used, last) << "fewer threads for a longer list";
      last = used;
    }
    EXPECT_EQ(StatThreadsFor(1, threads), 1u);
  }
  EXPECT_GT(StatThreadsFor(100000, 4), 1u) << "a long list is never shared out";
}

// A long listing looked up on helper threads while it is read gives what
// one thread gives: every entry, in enumeration order, with its facts.
TEST(HostLayer, ALongListingTheSameWithThreadsAndWithout) {
  tTempDir dir;
  for (int i = 0; i < 5000; ++i) {
    const std::string name = "N" + std::to_string(i) + (i % 3 ? ".FLO" : ".CUT");
    if (i % 500 == 7) dir.MakeDir(name);
    else dir.Write(name, std::string(static_cast<size_t>(i % 200), 'x'));
  }
  ASSERT_EQ(symlink((dir / "nowhere").c_str(), (dir / "BROKEN.FLO").c_str()), 0);
  std::vector<std::string> listings[2];
  for (int threads = 0; threads < 2; ++threads) {
    setenv("VNT_THREADS", threads ? "64" : "0", 1);
    tTestEnvironment env;
    std::vector<tFoundEntry> entries;
    ASSERT_EQ(env.Host.ListEntries(dir / "*.FLO", entries), tListStatus::Ok);
    for (const tFoundEntry& entry : entries)
      listings[threads].push_back(entry.Name + " " + std::to_string(entry.Size) + " " +
                                  std::to_string(entry.Attr) + " " + std::to_string(entry.Stamp));
  }
  unsetenv("VNT_THREADS");
  EXPECT_EQ(listings[0].size(), 3333u) << "the broken link has no entry";
  EXPECT_EQ(listings[0], listings[1]);
}
