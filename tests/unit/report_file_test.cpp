// The plain report file, and how every delivery fails: nothing partial,
// nothing replaced, one log line.
#include <sys/stat.h>

#include "report/report_writer.h"
#include "unit/report_test_support.h"

namespace {

const std::string CreateFailure = "\x10 Can't create report file ";
const std::string WriteFailure = "\x10 Can't write to report file ";

// The log expected from one delivery. A failure adds its line between the other two, and
// "Complete!" follows even then.
std::vector<std::string> Phase(const std::string& failure = "") {
  std::vector<std::string> lines = {"Write report to disk"};
  if (!failure.empty()) lines.push_back(failure);
  lines.push_back("Complete!");
  return lines;
}

}  // namespace

class ReportFile : public tDeliveryTest {};

// Delivery also empties the report lines. The exact directory listing, here and below, would show
// a temporary file left beside the report.
TEST_F(ReportFile, ThreeLinesEachEndWithCrLfAndNothingElse) {
  Lines({"Queue of 2:5020/1", "", "Total: 3 nodes"});
  Deliver(rkFile, Dir / "queue.txt");
  EXPECT_EQ(Dir.Read("queue.txt"), "Queue of 2:5020/1\r\n\r\nTotal: 3 nodes\r\n");
  EXPECT_TRUE(ReportLines().empty());
  EXPECT_EQ(LogLines(), Phase());
  EXPECT_EQ(NamesIn(Dir.Path()), Names({"VNT.LOG", "queue.txt"}));
}

// Writing over the old file without truncating it would leave most of the 5000 characters behind
// the new text.
TEST_F(ReportFile, ReplacesAnOlderLongerReport) {
  Dir.Write("queue.txt", std::string(5000, 'x'));
  Lines({"short"});
  Deliver(rkFile, Dir / "queue.txt");
  EXPECT_EQ(Dir.Read("queue.txt"), "short\r\n");
}

// The changing lengths, 0 to 96 dots, make line ends fall at shifting offsets in about 175 KB, so
// a loss at a buffer boundary would show.
TEST_F(ReportFile, ManyLinesArriveWholeAndInOrder) {
  std::string expected;
  for (int i = 0; i < 3000; ++i) {
    const std::string line = "line " + std::to_string(i) + std::string(size_t(i % 97), '.');
    AddReportLine(line);
    expected += line + "\r\n";
  }
  Deliver(rkFile, Dir / "queue.txt");
  EXPECT_EQ(Dir.Read("queue.txt"), expected);
  EXPECT_EQ(LogLines(), Phase());
}

// At 255 characters the CR is dropped, which makes 256 bytes with the LF. The test above has lines
// of up to 105 characters, and those get CR LF.
TEST_F(ReportFile, LineOf255CharactersGetsOnlyALineFeed) {
  ReportLines().push_back(std::string(255, 'a'));  // as the template engine cuts it
  Deliver(rkFile, Dir / "queue.txt");
  EXPECT_EQ(Dir.Read("queue.txt"), std::string(255, 'a') + "\n");
}

// With no lines the target is not touched for any kind, so an old report is not replaced by an
// empty file. The two log lines still appear for each of the four deliveries.
TEST_F(ReportFile, EmptyReportWritesNothingOfAnyKind) {
  Dir.Write("queue.txt", "old report");
  Dir.MakeDir("mail");
  for (tReportKind kind : {rkFile, rkNetmail, rkAreaMsg, rkPacket}) {
    Deliver(kind, kind == rkFile ? Dir / "queue.txt" : Dir / "mail", "MY.ECHO");
  }
  EXPECT_EQ(Dir.Read("queue.txt"), "old report");
  EXPECT_TRUE(NamesIn(Dir / "mail").empty());
  std::vector<std::string> expected;
  for (int i = 0; i < 4; ++i) expected.insert(expected.end(), {"Write report to disk", "Complete!"});
  EXPECT_EQ(LogLines(), expected);
}

// The missing directory is not created. The lines are dropped after a failure too, so they cannot
// turn up in the next report.
TEST_F(ReportFile, MissingDirectoryIsLoggedBeforeComplete) {
  Lines({"line"});
  const std::string name = Dir / "nowhere/queue.txt";
  Deliver(rkFile, name);
  EXPECT_FALSE(std::filesystem::exists(Dir / "nowhere"));
  EXPECT_EQ(LogLines(), Phase(CreateFailure + name));
  EXPECT_TRUE(ReportLines().empty());
}

TEST_F(ReportFile, PathThatIsADirectoryIsLeftAlone) {
  // Writing "inside" makes queue.txt a directory, which a report must neither replace nor fill.
  Dir.Write("queue.txt/inside", "kept");
  Lines({"line"});
  Deliver(rkFile, Dir / "queue.txt");
  EXPECT_EQ(Dir.Read("queue.txt/inside"), "kept");
  EXPECT_EQ(NamesIn(Dir / "queue.txt"), Names({"inside"}));
  EXPECT_EQ(NamesIn(Dir.Path()), Names({"VNT.LOG", "queue.txt"}));
  // The / binds tighter than +, so the path is joined first and then appended to the message.
  EXPECT_EQ(LogLines(), Phase(CreateFailure + Dir / "queue.txt"));
}

// A report file marked read-only cannot be created anew, whoever runs the
// program; its old contents stay.
TEST_F(ReportFile, ReadOnlyReportFileIsKept) {
  Dir.Write("queue.txt", "old report");
  // Renaming a new file over this one would need rights on the directory only, so the file's own
  // mode has to be looked at before it is replaced.
  chmod((Dir / "queue.txt").c_str(), 0444);
  Lines({"new line"});
  // The name differs in case and must still find queue.txt, or a second file would appear beside
  // it. The log shows the name as it was asked for.
  Deliver(rkFile, Dir / "QUEUE.TXT");
  EXPECT_EQ(Dir.Read("queue.txt"), "old report");
  EXPECT_EQ(NamesIn(Dir.Path()), Names({"VNT.LOG", "queue.txt"}));
  EXPECT_EQ(LogLines(), Phase(CreateFailure + Dir / "QUEUE.TXT"));
}

// Cutting the name to 255 characters would write somewhere else, possibly
// over another file.
TEST_F(ReportFile, NameLongerThan255CharactersIsRefused) {
  const std::string parent = Dir / "d";
  std::string path = parent;
  while (path.size() < 300) path += "/" + std::string(40, 'n');
  // The directories exist, so the refusal can only come from the length of the name.
  std::filesystem::create_directories(DirectoryPart(path));
  const std::string cut = path.substr(0, 255);
  // This file sits exactly where a name cut to 255 characters would lead. The + 1 skips the slash
  // after the scratch directory, since Dir.Write takes a relative name.
  Dir.Write(cut.substr(Dir.Path().size() + 1), "someone else's file");
  Lines({"line"});
  Deliver(rkFile, path);
  EXPECT_EQ(Dir.Read(cut.substr(Dir.Path().size() + 1)), "someone else's file");
  EXPECT_FALSE(std::filesystem::exists(path));
  EXPECT_EQ(LeftoverTemporaries(Dir.Path()), 0);
  EXPECT_EQ(LogLines(), Phase(CreateFailure + path));
}

// (A directory that only refuses new names to the user gets the report
// written in place: tests/e2e/delivery_failure_test.cpp.)
TEST_F(ReportFile, ReadOnlyFileSystemKeepsTheOldReport) {
  const std::string dir = Dir / "ro";
  tScratchMount mount(dir, "size=64k");
  SKIP_UNLESS_MOUNTED(mount);
  std::filesystem::create_directories(dir);
  Dir.Write("ro/queue.txt", "old report");
  // The old report has to be written before this. ASSERT stops the test here, because on a
  // writable mount the delivery would simply succeed.
  ASSERT_TRUE(mount.MakeReadOnly());
  Lines({"new line"});
  Deliver(rkFile, dir + "/queue.txt");
  EXPECT_EQ(Dir.Read("ro/queue.txt"), "old report");
  EXPECT_EQ(NamesIn(dir), Names({"queue.txt"}));
  EXPECT_EQ(LogLines(), Phase(CreateFailure + dir + "/queue.txt"));
}

TEST_F(ReportFile, FullDiskLeavesNothingPartialAndKeepsTheOldReport) {
  const std::string dir = Dir / "tiny";
  tScratchMount mount(dir, "size=16k");
  SKIP_UNLESS_MOUNTED(mount);
  Dir.Write("tiny/queue.txt", "old report");
  // 400 lines of 202 bytes make 80800 bytes for a 16k disk. The file can be created but not
  // filled, so the write message is expected, with the report's name and not a temporary one.
  for (int i = 0; i < 400; ++i) AddReportLine(std::string(200, 'q'));
  Deliver(rkFile, dir + "/queue.txt");
  EXPECT_EQ(Dir.Read("tiny/queue.txt"), "old report");
  EXPECT_EQ(NamesIn(dir), Names({"queue.txt"}));
  EXPECT_EQ(LogLines(), Phase(WriteFailure + dir + "/queue.txt"));
}

namespace {

// A file that takes limit bytes and then reports every write as failed, as
// a full disk does.
class tShortFile : public tFile {
 public:
  tShortFile(std::unique_ptr<tFile> file, size_t limit) : File(std::move(file)), Left(limit) {}
  long Read(void* buffer, size_t size) override { return File->Read(buffer, size); }
  bool Write(const void* data, size_t size) override {
    // A write that just fits succeeds. A larger one stores what fits first: with 10 bytes left and
    // 26 to write, 10 reach the file and the call returns false.
    if (size > Left) {
      File->Write(data, Left);
      Left = 0;
      return false;
    }
    Left -= size;
    return File->Write(data, size);
  }
  // Flush and Close are passed on unchanged, so the simulated full disk shows only in the result
  // of Write.
  bool Flush() override { return File->Flush(); }
  bool Close() override { return File->Close(); }

 private:
  std::unique_ptr<tFile> File;
  size_t Left;
};

class tShortDiskPlatform : public tTestPlatform {
 public:
  size_t Limit = 0;
  tTemporary CreateTemporary(const std::string& directory) override {
    tTemporary temporary = tTestPlatform::CreateTemporary(directory);
    // A null file stays null, so a failed creation is not turned into a failed write. Limit is
    // read here, at creation, and a change to it counts from the next temporary on.
    if (temporary.File) temporary.File = std::make_unique<tShortFile>(std::move(temporary.File), Limit);
    return temporary;
  }
};

}  // namespace

// The same without root: the file layer reports the failed write.
TEST_F(ReportFile, FailedWriteAnywhereIsDetected) {
  tShortDiskPlatform host;
  SetPlatform(&host);
  Dir.MakeDir("mail");
  struct tCase {
    tReportKind Kind;
    std::string Path;
    size_t Limit;
  };
  // The limits stop the writing at different stages: 10 is inside the first report line, 0 is
  // before the first byte, 60 is two bytes past the 58-byte packet header and 250 is in the
  // packet's text.
  for (const tCase& c : {tCase{rkFile, Dir / "queue.txt", 10}, tCase{rkNetmail, Dir / "mail", 100},
                         tCase{rkNetmail, Dir / "mail", 300}, tCase{rkAreaMsg, Dir / "mail", 0},
                         tCase{rkPacket, Dir / "mail", 60}, tCase{rkPacket, Dir / "mail", 250}}) {
    SCOPED_TRACE(c.Limit);
    host.Limit = c.Limit;
    Dir.Write("queue.txt", "old report");
    Lines({"first line of the report", "second line of the report"});
    ResetLog();
    // The log is started anew in each round, so index 1 below is this round's failure line.
    OpenLog(Dir / "VNT.LOG", lsRewrite, lfNormal);
    Deliver(c.Kind, c.Path, "NETMAIL");
    // ASSERT, because the next line would index past the end of a shorter log.
    ASSERT_EQ(LogLines().size(), 3u);
    // rfind from position 0 tests for a prefix; the file name after it depends on the kind.
    EXPECT_EQ(LogLines()[1].rfind(WriteFailure, 0), 0u) << LogLines()[1];
    EXPECT_EQ(Dir.Read("queue.txt"), "old report");
    EXPECT_TRUE(NamesIn(Dir / "mail").empty());
  }
}

// rkNone takes the normal course without a file: both log lines are written and the report lines
// are emptied.
TEST_F(ReportFile, NoKindWritesNothing) {
  Lines({"line"});
  Deliver(rkNone, Dir / "queue.txt");
  EXPECT_EQ(NamesIn(Dir.Path()), Names({"VNT.LOG"}));
  EXPECT_TRUE(ReportLines().empty());
  EXPECT_EQ(LogLines(), Phase());
}
