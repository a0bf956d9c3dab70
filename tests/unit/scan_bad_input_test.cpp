// Trees that change under the scan, cannot be read, loop through links or
// hold names that do not decode: the scan logs or skips, ends, and writes
// nothing.
#include <sys/stat.h>

#include <cerrno>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "driver/troubles.h"
#include "platform/posix/last_failure.h"
#include "scan_test_fixture.h"

namespace {

// The host, with listings that lose entries right after they were listed
// and directories that cannot be read.
class tChangingPlatform : public tTestPlatform {
 public:
  // Pattern listed -> paths that disappear right after that listing.
  std::map<std::string, std::vector<std::string>> VanishAfter;
  std::set<std::string> Unreadable;  // patterns whose listing fails
  std::set<std::string> FailingReads;  // files whose reads fail

  tListStatus ListEntries(const std::string& pattern,
                          std::vector<tFoundEntry>& entries) override {
    if (Unreadable.count(pattern)) {
      entries.clear();
      NoteFailure(EACCES);
      return tListStatus::Failed;
    }
    const tListStatus status = tTestPlatform::ListEntries(pattern, entries);
    for (const std::string& path : VanishAfter[pattern]) std::filesystem::remove_all(path);
    VanishAfter.erase(pattern);
    return status;
  }

  std::unique_ptr<tFile> OpenFile(const std::string& path, tOpenMode mode) override {
    if (!FailingReads.count(path)) return tTestPlatform::OpenFile(path, mode);
    struct tFailingFile : tFile {
      long Read(void*, size_t) override {
        NoteFailure(EIO);
        return -1;
      }
      bool Write(const void*, size_t) override { return false; }
      bool Flush() override { return true; }
      bool Close() override { return true; }
    };
    return std::make_unique<tFailingFile>();
  }
};

class tBadTreeTest : public tScanTest {
 protected:
  tChangingPlatform Host;
  void SetUp() override {
    tScanTest::SetUp();
    Host.Now = Env.Host.Now;
    SetPlatform(&Host);
  }
};

// A flow file's line that names a file of a directory the scan has listed
// counts that file as the listing saw it; a file elsewhere is looked up when
// its line is read.
TEST_F(tBadTreeTest, EntriesThatVanishBetweenListingAndUse) {
  Bytes("OUTBOUND/01F40064.FLO", "GONE.ZIP\n");
  Bytes("OUTBOUND/01F40067.DLO", "GONE.ZIP\n" + Tree / "FILES/GONE.TIC\n");
  File("OUTBOUND/GONE.ZIP", 10);
  File("FILES/GONE.TIC", 20);
  File("OUTBOUND/01F40065.PNT/00000001.CUT", 10);
  Host.VanishAfter[Tree / "OUTBOUND/*.*"] = {
      Tree / "OUTBOUND/01F40064.FLO", Tree / "OUTBOUND/GONE.ZIP",
      Tree / "OUTBOUND/01F40065.PNT", Tree / "FILES/GONE.TIC"};
  StartLog();
  ScanOutbound();
  EXPECT_EQ(Must(Addr(2, 500, 100)).Flags, "     N  ");
  EXPECT_EQ(Must(Addr(2, 500, 100)).FilesCount, 0);
  EXPECT_EQ(Must(Addr(2, 500, 103)).FilesCount, 1);
  EXPECT_EQ(Must(Addr(2, 500, 103)).FilesSize, 10);
  EXPECT_EQ(Entries(), 2u);
  EXPECT_FALSE(Logged("Analyze " + Tree / "OUTBOUND/01F40064.FLO"));
  EXPECT_FALSE(Logged("File " + Tree / "OUTBOUND/GONE.ZIP not found"));
  EXPECT_TRUE(Logged("File " + Tree / "FILES/GONE.TIC not found"));
  EXPECT_TRUE(Logged("Path of directory " + Tree / "OUTBOUND/01F40065.PNT/ not found"));
  // Gone is no trouble: no warning, no exit code of its own.
  EXPECT_EQ(Host.Warnings, "");
  EXPECT_FALSE(TroublesMet());
}

TEST_F(tBadTreeTest, UnreadableDirectoriesAreSkipped) {
  File("OUTBOUND/01F40064.CUT", 10);
  File("OUTBOUND.003/01F40064.CUT", 10);
  File("OUTBOUND/01F40065.PNT/00000001.CUT", 10);
  Host.Unreadable = {Tree / "OUTBOUND.003/*.*", Tree / "OUTBOUND/01F40065.PNT/*.*"};
  StartLog();
  ScanOutbound();
  EXPECT_EQ(Must(Addr(2, 500, 100)).NetMailCount, 1);
  EXPECT_EQ(Entries(), 1u);
  // Each told once in the log and on the console, with the system's reason.
  // (in the order the directories are listed).
  for (const std::string& dir : {Tree / "OUTBOUND.003/", Tree / "OUTBOUND/01F40065.PNT/"}) {
    const std::string text = "\x10 Can't read " + dir + ": Permission denied";
    EXPECT_TRUE(Logged(text)) << dir;
    EXPECT_NE(Host.Warnings.find("   \x10 " + text + "\r\n"), std::string::npos) << dir;
  }
  EXPECT_EQ(std::count(Host.Warnings.begin(), Host.Warnings.end(), '\n'), 2);
  EXPECT_TRUE(TroublesMet());
}

// A read that fails inside a flow file: what was read counts, the rest is
// told as unreadable.
TEST_F(tBadTreeTest, FlowFileWhoseReadFails) {
  Bytes("OUTBOUND/01F40064.FLO", "GONE.ZIP\n");
  Host.FailingReads = {Tree / "OUTBOUND/01F40064.FLO"};
  StartLog();
  ScanOutbound();
  EXPECT_EQ(Must(Addr(2, 500, 100)).Flags, "     N  ");
  const std::string text = "\x10 Can't read " + Tree / "OUTBOUND/01F40064.FLO: Input/output error";
  EXPECT_TRUE(Logged(text));
  EXPECT_EQ(Host.Warnings, "   \x10 " + text + "\r\n");
  EXPECT_TRUE(TroublesMet());
}

TEST_F(tBadTreeTest, UnreadableListingOfZoneDirectoriesStillScansTheMainOne) {
  File("OUTBOUND/01F40064.CUT", 10);
  Host.Unreadable = {Tree / "OUTBOUND.*"};
  ScanOutbound();
  EXPECT_EQ(Must(Addr(2, 500, 100)).NetMailCount, 1);
}

TEST_F(tScanTest, SymbolicLinkLoopsEnd) {
  File("OUTBOUND/0000000A.CUT", 10);
  Link(".", "OUTBOUND/loop");
  Link(".", "OUTBOUND/01F40064.PNT");       // a point directory that is the outbound
  Link("..", "OUTBOUND/2.5020.1234.0");     // a filebox that is the outbound's parent
  Link("OUTBOUND", "OUTBOUND.003");         // a zone directory that is the outbound
  Link("self", "OUTBOUND/self");            // a link to itself
  Link("01F40065.FLO", "OUTBOUND/01F40065.FLO");
  Bytes("OUTBOUND/01F40066.FLO",
        "loop/loop/loop/loop/loop/loop/loop/loop/0000000A.CUT\nself\nloop/*\n");
  StartLog();
  ScanOutbound();
  EXPECT_EQ(Must(Addr(2, 500, 100, 10)).NetMailCount, 1);
  // The deep path and the first match of loop/* count; a link to itself
  // names nothing.
  EXPECT_EQ(Must(Addr(2, 500, 102)).FilesCount, 2);
  EXPECT_EQ(Must(Addr(2, 0, 10)).NetMailCount, 1);
  EXPECT_EQ(Must(Addr(3, 0, 10)).NetMailCount, 1);  // the same file, through OUTBOUND.003
}

// Everything under root: kind, size, mtime and content.
std::map<std::string, std::string> Snapshot(const std::string& root) {
  std::map<std::string, std::string> state;
  namespace fs = std::filesystem;
  for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator();
       ++it) {
    struct stat info;
    if (lstat(it->path().c_str(), &info) != 0) continue;
    std::ostringstream text;
    text << info.st_mode << " " << info.st_size << " " << info.st_mtim.tv_sec << "."
         << info.st_mtim.tv_nsec << " ";
    if (S_ISREG(info.st_mode)) {
      std::ifstream in(it->path(), std::ios::binary);
      text << in.rdbuf();
    } else if (S_ISLNK(info.st_mode)) {
      text << fs::read_symlink(it->path()).string();
    }
    state[it->path().string()] = text.str();
  }
  return state;
}

TEST_F(tScanTest, ScanningWritesNothing) {
  Config->FileBoxes = Tree / "BOXES/";
  Config->LongBso = Tree / "LONG/";
  Config->LongFileBoxes = Tree / "LONGBOXES/";
  File("OUTBOUND/00000001.MO0", 100);
  Bytes("OUTBOUND/01F40064.FLO", "^00000001.MO0\n#FILE.ZIP\n~GONE\n");
  Bytes("OUTBOUND/01F40064.BSY", "");
  File("OUTBOUND/FILE.ZIP", 50);
  File("OUTBOUND.003/01F40064.CUT", 60);
  File("OUTBOUND/01F40064.PNT/0000000A.HUT", 70);
  File("BOXES/024SS16I.00H/a.tic", 5);
  File("LONG/N.2.5020.1234.0.CRASH.MAIL", 2000);
  Bytes("LONG/N.2.5020.1234.0.NORMAL.LIST", "N.2.5020.1234.0.CRASH.MAIL\n");
  File("LONGBOXES/2.5020.1234.0.H/b.bin", 9);
  Link(".", "OUTBOUND/loop");
  Tree.MakeDir("OUTBOUND/empty");
  const auto before = Snapshot(Tree.Path());
  StartLog();
  ScanOutbound();
  EXPECT_GE(Entries(), 3u);
  EXPECT_EQ(Snapshot(Tree.Path()), before);
}

}  // namespace
