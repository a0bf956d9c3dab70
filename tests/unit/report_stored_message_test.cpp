// Stored messages: the 190-byte header, the control lines, the numbering,
// and that no message is ever overwritten.
#include "platform/build_info.h"
#include "report/message_number.h"
#include "report/stored_message_writer.h"
#include "unit/report_test_support.h"

namespace {

const std::string Program =
    "\x01Program: Vantor (WinNT)  V 2.11 (full 32 bits / 64 bits comp)\r";
// 20 Dec 2026 12:00:00: date 20 + 32*12 + 512*46, time 32*0 + 2048*12.
constexpr uint16_t StampDate = 20 + 32 * 12 + 512 * 46;
// Hours occupy the bits above minutes and two-second units, so noon leaves the lower eleven bits
// zero. The 46 in the date is 2026 counted from 1980.
constexpr uint16_t StampTime = 2048 * 12;
const std::string MsgId = "499180E1";  // 2026-12-20 12:00 UTC, process 4321

std::string Field(const std::string& bytes, size_t offset, size_t size) {
  return bytes.substr(offset, size);
}

// The text must not be longer than size: the subtraction is unsigned and would wrap to a huge
// count, which std::string refuses with an exception.
std::string Padded(const std::string& text, size_t size) {
  return text + std::string(size - text.size(), '\0');
}

}  // namespace

class StoredMessage : public tDeliveryTest {
 protected:
  void SetUp() override {
    tDeliveryTest::SetUp();
    // The writer does not create the directory itself. The log lies beside it, so listing mail
    // shows nothing but messages.
    Dir.MakeDir("mail");
  }
  std::string Mail() const { return Dir / "mail"; }
};

TEST_F(StoredMessage, NetmailFromAPointFieldByField) {
  Config->FromAddress = Address("2:5020/1.3");
  Config->ToAddress = Address("2:5030/7.0");
  Lines({"Queue: 2 nodes", "2:5030/7.0  12 Kb"});
  Deliver(rkNetmail, Mail());
  ASSERT_EQ(NamesIn(Mail()), Names({"2.msg"}));
  const std::string m = Dir.Read("mail/2.msg");

  EXPECT_EQ(Field(m, smFromUserName, 36), Padded("Vantor Robot", 36));
  EXPECT_EQ(Field(m, smToUserName, 36), Padded("Sysop", 36));
  EXPECT_EQ(Field(m, smSubject, 72), Padded("Queue report", 72));
  // The text takes 19 characters and the closing zero makes 20, so this field is filled exactly.
  EXPECT_EQ(Field(m, smDateTime, 20), std::string("20 Dec 26  12:00:00") + '\0');
  EXPECT_EQ(WordAt(m, smTimesRead), 1);
  EXPECT_EQ(WordAt(m, smDestNode), 7);
  EXPECT_EQ(WordAt(m, smOrigNode), 1);
  EXPECT_EQ(WordAt(m, smCost), 0);
  EXPECT_EQ(WordAt(m, smOrigNet), 5020);
  EXPECT_EQ(WordAt(m, smDestNet), 5030);
  EXPECT_EQ(WordAt(m, smDateWritten), StampDate);
  EXPECT_EQ(WordAt(m, smDateWritten + 2), StampTime);
  EXPECT_EQ(Field(m, smDateArrived, 6), std::string(6, '\0'));
  // Netmail carries the bits 0x0081 on top of the 0x0100 that an area message has alone.
  EXPECT_EQ(WordAt(m, smAttribute), 0x0181);
  EXPECT_EQ(WordAt(m, smNextReply), 0);

  // INTL names both nodes without their points, so the sender's point 3 travels in FMPT. The
  // receiver's point is 0 and gets no TOPT line. The literal is split before FMPT because F is a
  // hex digit and would otherwise be read as part of the \x01 escape.
  EXPECT_EQ(m.substr(190),
            "\x01INTL 2:5030/7 2:5020/1\r"
            "\x01MSGID: 2:5020/1.3 " + MsgId + "\r"
            "\x01PID: VNT32 2.0\r"
            "\x01" "FMPT 3\r" + Program +
            "Queue: 2 nodes\r2:5030/7.0  12 Kb\r"
            "\r---\r"
            " * Origin: Test station (2:5020/1.3)\r");
  // Delivery empties the collected lines, so a following report starts from nothing.
  EXPECT_TRUE(ReportLines().empty());
}

// Here the points are the other way round: receiver 5, sender 0. TOPT appears and FMPT does not,
// while MSGID spells out even a zero point.
TEST_F(StoredMessage, NetmailToAPointCarriesTopt) {
  Config->ToAddress = Address("1:100/200.5");
  Lines({"x"});
  Deliver(rkNetmail, Mail());
  const std::string m = Dir.Read("mail/2.msg");
  const std::string kludges = "\x01INTL 1:100/200 2:5020/1\r"
                              "\x01MSGID: 2:5020/1.0 " + MsgId + "\r"
                              "\x01PID: VNT32 2.0\r"
                              "\x01TOPT 5\r" + Program;
  EXPECT_EQ(m.substr(190, kludges.size()), kludges);
}

// The configured 1:100/200 must not show up anywhere: both address pairs in the header come from
// FromAddress, and there is no INTL line.
TEST_F(StoredMessage, AreaMessageIsAddressedToTheOwnNode) {
  Config->FromAddress = Address("2:5020/1.0");
  Config->ToAddress = Address("1:100/200.0");
  Config->ToName = "All";
  Lines({"line"});
  Deliver(rkAreaMsg, Mail());
  const std::string m = Dir.Read("mail/2.msg");
  EXPECT_EQ(WordAt(m, smDestNode), 1);
  EXPECT_EQ(WordAt(m, smOrigNode), 1);
  EXPECT_EQ(WordAt(m, smOrigNet), 5020);
  EXPECT_EQ(WordAt(m, smDestNet), 5020);
  EXPECT_EQ(WordAt(m, smAttribute), 0x0100);
  EXPECT_EQ(Field(m, smToUserName, 36), Padded("All", 36));
  EXPECT_EQ(m.substr(190),
            "\x01MSGID: 2:5020/1.0 " + MsgId + "\r"
            "\x01PID: VNT32 2.0\r" + Program +
            "line\r"
            "\r---\r"
            " * Origin: Test station (2:5020/1.0)\r");
}

TEST_F(StoredMessage, NamesOfFullLengthFillTheirFieldsWithoutTerminator) {
  Config->FromName = std::string(36, 'F');
  Config->ToName = "T";
  Config->Subject = std::string(72, 'S');
  Lines({"x"});
  Deliver(rkAreaMsg, Mail());
  const std::string m = Dir.Read("mail/2.msg");
  EXPECT_EQ(Field(m, 0, 36), std::string(36, 'F'));
  EXPECT_EQ(Field(m, 36, 2), std::string("T") + '\0');
  EXPECT_EQ(Field(m, 72, 72), std::string(72, 'S'));
  // The two names and the subject take 36 + 36 + 72 = 144 bytes, so the date text's first digit
  // follows the last S directly. A terminator written after the subject would land here.
  EXPECT_EQ(m[144], '2');
}

TEST_F(StoredMessage, OS2ProgramLineAndPid) {
  SetBuild(&Os2Build);
  Lines({"x"});
  Deliver(rkAreaMsg, Mail());
  const std::string m = Dir.Read("mail/2.msg");
  EXPECT_NE(m.find("\x01PID: VNT/2 2.0\r\x01Program: Vantor (OS/2)  V 2.11 (full 32 bits / 64 bits comp)\r"),
            std::string::npos);
}

// Both years still get their text, with the year cut to two digits (2100 gives 00), but the packed
// date and time become zero together. A year before 1980 has no packed form, and the writer also
// stops short of 2100.
TEST_F(StoredMessage, DateOutsideTheStampRangeKeepsTheText) {
  struct tCase {
    uint16_t Year;
    const char* Text;
  };
  for (const tCase& c : {tCase{1979, "05 Mar 79  07:08:09"}, tCase{2100, "05 Mar 00  07:08:09"}}) {
    SCOPED_TRACE(c.Year);
    tTempDir dir;
    Env.Host.Now = tDateTime{c.Year, 3, 5, 7, 8, 9, 0};
    Lines({"x"});
    Deliver(rkAreaMsg, dir.Path());
    const std::string m = dir.Read("2.msg");
    EXPECT_EQ(Field(m, smDateTime, 20), std::string(c.Text) + '\0');
    EXPECT_EQ(WordAt(m, smDateWritten), 0);
    EXPECT_EQ(WordAt(m, smDateWritten + 2), 0);
    EXPECT_NE(m.find("\x01MSGID: 2:5020/1.0 " + MsgId + "\r"), std::string::npos);  // not the local date
  }
}

TEST_F(StoredMessage, NumberFollowsTheHighestMessage) {
  struct tCase {
    std::vector<std::string> Present;
    std::string Expected;
  };
  // The new number is one above the highest found, and at least 2. The extension matches in either
  // case, leading zeros and a leading blank are accepted (0009 gives 10, " 7" gives 8), and names
  // without a usable number, such as README or -5, do not raise it.
  const std::vector<tCase> cases = {
      {{}, "2.msg"},  // 1.MSG is the tossers' high-water mark
      {{"1.MSG"}, "2.msg"},
      {{"1.MSG", "2.MSG", "17.MSG"}, "18.msg"},
      {{"README.MSG"}, "2.msg"},
      {{"3.msg", "12.Msg", "note.txt", "40.TXT"}, "13.msg"},
      {{"0009.MSG"}, "10.msg"},
      {{"-5.MSG", " 7.MSG"}, "8.msg"},
      {{".99.MSG", "50.MSG.bak"}, "2.msg"},  // hidden, not a *.MSG name
  };
  for (const tCase& c : cases) {
    SCOPED_TRACE(c.Expected);
    // A fresh directory for each case, since a message left by the previous one would raise the
    // number.
    tTempDir dir;
    for (const std::string& name : c.Present) dir.Write(name, "x");
    std::filesystem::create_directories(dir / "77.MSG");  // a directory never counts
    Lines({"x"});
    Deliver(rkNetmail, dir.Path());
    EXPECT_TRUE(std::filesystem::is_regular_file(dir / c.Expected));
    // The two extra entries are the 77.MSG directory and the new message. Had the directory
    // counted, the name would be 78.msg.
    EXPECT_EQ(NamesIn(dir.Path()).size(), c.Present.size() + 2);
  }
}

TEST_F(StoredMessage, MissingDirectoryIsLogged) {
  Lines({"x"});
  Deliver(rkNetmail, Dir / "nowhere");
  EXPECT_FALSE(std::filesystem::exists(Dir / "nowhere"));
  EXPECT_EQ(LogLines(), (std::vector<std::string>{
                            "Write report to disk",
                            "\x10 Can't create report file " + Dir / "nowhere/2.msg", "Complete!"}));
}

// A path that is no directory yields no messages to count, so number 2 is tried below it and fails
// there.
TEST_F(StoredMessage, PathThatIsAFileIsLeftAlone) {
  Dir.Write("netmail", "a file");
  Lines({"x"});
  Deliver(rkNetmail, Dir / "netmail");
  EXPECT_EQ(Dir.Read("netmail"), "a file");
  EXPECT_EQ(LogLines()[1], "\x10 Can't create report file " + Dir / "netmail/2.msg");
}

// Header numbers have 16 bits, so 65536 is refused instead of wrapping round to a low number.
TEST_F(StoredMessage, NoNumberAbove65535) {
  Dir.Write("mail/65535.MSG", "the last one");
  Lines({"x"});
  Deliver(rkNetmail, Mail());
  EXPECT_EQ(NamesIn(Mail()), Names({"65535.MSG"}));
  EXPECT_EQ(Dir.Read("mail/65535.MSG"), "the last one");
  EXPECT_EQ(LogLines()[1], "\x10 Can't create report file " + Mail() + "/65536.msg");
}

namespace {

// Another program stores a message under the writer's number while the
// writer is busy with its own.
class tRacingPlatform : public tTestPlatform {
 public:
  std::vector<std::string> Intruders;
  // The intruders are created after the writer has picked its number and just before its rename,
  // the moment when a rename that replaces would destroy them. CreateNew leaves an existing file
  // untouched.
  bool RenameEntry(const std::string& from, const std::string& to, bool replace) override {
    for (const std::string& name : Intruders) {
      std::unique_ptr<tFile> file = tTestPlatform::OpenFile(name, tOpenMode::CreateNew);
      if (file) {
        file->Write("theirs", 6);
        file->Close();
      }
    }
    // Cleared so that the writer's next attempts meet no new intruders and can succeed.
    Intruders.clear();
    return tTestPlatform::RenameEntry(from, to, replace);
  }
};

}  // namespace

// With 4 present the writer tries 5, then 6, and ends at 7. 5.MSG differs from the writer's own
// 5.msg in case only, yet must count as taken.
TEST_F(StoredMessage, MessageAppearingMeanwhileIsNotOverwritten) {
  tRacingPlatform host;
  SetPlatform(&host);
  Dir.Write("mail/4.MSG", "x");
  host.Intruders = {Mail() + "/5.MSG", Mail() + "/6.msg"};
  Lines({"x"});
  Deliver(rkAreaMsg, Mail());
  EXPECT_EQ(NamesIn(Mail()), Names({"4.MSG", "5.MSG", "6.msg", "7.msg"}));
  EXPECT_EQ(Dir.Read("mail/5.MSG"), "theirs");
  EXPECT_EQ(Dir.Read("mail/6.msg"), "theirs");
  EXPECT_EQ(WordAt(Dir.Read("mail/7.msg"), smAttribute), 0x0100);
}

// The pieces go straight into ReportLines with their line ends spelled out: the first has no \r
// and the writer must not add one, or the long line would break in two.
TEST_F(StoredMessage, LineOf255CharactersRunsOnIntoTheNext) {
  ReportLines().push_back(std::string(255, 'a'));  // as the template engine cuts it
  ReportLines().push_back("next\r");
  Deliver(rkAreaMsg, Mail());
  const std::string m = Dir.Read("mail/2.msg");
  EXPECT_NE(m.find(Program + std::string(255, 'a') + "next\r\r---\r"), std::string::npos);
}
