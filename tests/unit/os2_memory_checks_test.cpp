// The memory checks of the OS/2 program at each of its five points, and
// their absence in the Win32 program.
#include <gtest/gtest.h>

#include <filesystem>

#include "outbound/queue.h"
#include "outbound/scanner.h"
#include "support/files.h"
#include "unit/os2_run_support.h"

namespace {

const std::string Banner = " Vantor (OS/2)  V 2.11 (full 32 bits / 64 bits comp)\r\n";
// The space after \x10 ends the hex escape; a hex digit there would be taken into it.
const std::string Warn = "   \x10 ";
const std::string ClosingRule = std::string(77, '\xC4') + "\r\n\r\n";

// The queue entry case sets the figure to exactly sizeof(tQueueEntry) and still expects a stop
// there, so a figure equal to the record is too little, yet it must get past the directory entry
// check.
static_assert(sizeof(tQueueEntry) > sizeof(tDirEntry),
              "a figure between the two sizes stops at the first queue entry");

struct tPointCase {
  const char* What;
  tMemoryDrop Drop;
  // Goes to Host.ShortMemory, which AvailableMemory returns once Drop has taken effect; until then
  // the host's normal figure is given.
  uint32_t Figure;
  std::string MemoryLine;  // the console's figure
  std::string Console;     // after the banner and the memory line
  std::string LogTail;     // the log's last lines before its closing rule; "" for no log
};

// gtest finds this by argument-dependent lookup, so it must stay in the namespace of tPointCase;
// failures then show the case's name instead of its raw bytes.
void PrintTo(const tPointCase& c, std::ostream* os) { *os << c.What; }

// One case for each check, in the order a run reaches them. The console's memory line shows the
// short figure just for AtStart, since the other drops come after that line is printed.
std::vector<tPointCase> Cases() {
  const std::string normal = "1.234.567";
  return {
      {"configuration record", tMemoryDrop::AtStart, 200, "200",
       Warn + "Out of memory!\r\n\a\a", ""},
      {"directory entry", tMemoryDrop::AfterFirstListing, 0, normal,
       Warn + "Out of memory!\r\n\a\a", "12:00:00 Out of memory!\r\n"},
      {"queue entry", tMemoryDrop::AfterFirstListing,
       static_cast<uint32_t>(sizeof(tQueueEntry)), normal, "\a\a",
       "12:00:00 Out of memory!\r\n12:00:00 In module: Accamulating queue statistic\r\n"},
      {"template line", tMemoryDrop::AtTemplateOpen, 0, normal, "\a\a",
       "12:00:00 Out of memory!\r\n12:00:00 In module: Reading template file\r\n"},
      {"report line", tMemoryDrop::AfterTemplateClose, 0, normal, "\a\a",
       "12:00:00 Out of memory!\r\n12:00:00 In module: Generating report\r\n"},
  };
}

// An outbound with one crash netmail packet, a template of two lines and a
// plain report file.
void Prepare(tOs2Run& run) {
  run.Dir.Write("out/outbound/01F40064.CUT", std::string(1500, 'n'));
  run.Dir.Write("VNT.TPL", "Queue report\r\nsecond line\r\n");
  run.Dir.Write("VNT.CTL", "BSO " + run.Dir / "out/outbound/" +
                               "\r\nDEFZONE 2\r\nAREAPATH FILE " + run.Dir / "report.txt" +
                               "\r\nLOGSTATE REWRITE\r\n");
}


class Os2MemoryChecks : public testing::TestWithParam<tPointCase> {};

TEST_P(Os2MemoryChecks, StopWithCodeOneAndTheirLines) {
  const tPointCase& c = GetParam();
  tOs2Run run;
  Prepare(run);
  // Must be set before Run, because Start reads Drop there to decide whether memory is short from
  // the beginning.
  run.Host.Drop = c.Drop;
  run.Host.ShortMemory = c.Figure;

  EXPECT_EQ(run.Run(), 1);
  EXPECT_EQ(run.Host.Console, Banner + " \xFE Available free memory " + c.MemoryLine +
                                  " bytes\r\n" + c.Console);
  // Nothing is written but the log.
  std::vector<std::string> expected = {"VNT.CTL", "VNT.TPL", "out"};
  if (!c.LogTail.empty()) expected.push_back("VNT.LOG");
  // The lists are compared in order, and byte order puts the upper-case names before "out". A
  // report.txt in the directory would fail the comparison.
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(NamesIn(run.Dir.Path()), expected);
  if (c.LogTail.empty()) return;
  const std::string log = run.Dir.Read("VNT.LOG");
  const std::string tail = c.LogTail + ClosingRule;
  // Guards the unsigned subtraction below: with a log shorter than the tail, substr would be given
  // a huge position and throw.
  ASSERT_GE(log.size(), tail.size());
  EXPECT_EQ(log.substr(log.size() - tail.size()), tail);
  // The 9 is the length of "12:00:00 ". find gives the first match, so a match at this place means
  // that no earlier line has the message.
  EXPECT_EQ(log.find("Out of memory!"), log.size() - tail.size() + 9);  // logged once
  EXPECT_EQ(log.find("Complete!"), std::string::npos);
}

// Same drops and figures as above, but the run must reach its end and write the whole report.
TEST_P(Os2MemoryChecks, AreNotMadeByTheWin32Program) {
  const tPointCase& c = GetParam();
  tOs2Run run(Win32Build);
  Prepare(run);
  run.Host.Drop = c.Drop;
  run.Host.ShortMemory = c.Figure;

  EXPECT_EQ(run.Run(), 0);
  EXPECT_EQ(run.Dir.Read("report.txt"), "Queue report\r\nsecond line\r\n");
  EXPECT_EQ(run.Host.Console.find("Out of memory!"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Points, Os2MemoryChecks, testing::ValuesIn(Cases()),
                         [](const testing::TestParamInfo<tPointCase>& point) {
                           std::string name = point.param.What;
                           // gtest accepts just letters, digits and underscores in a parameter
                           // name, so "queue entry" becomes "queue_entry".
                           for (char& ch : name)
                             if (ch == ' ') ch = '_';
                           return name;
                         });

// Drop stays at Never, so the checks see the host's normal figure. This shows that the stops above
// come from the drop and not from the prepared files.
TEST(Os2MemoryFigure, AboveEveryRecordTheRunGoesToTheEnd) {
  tOs2Run run;
  Prepare(run);
  EXPECT_EQ(run.Run(), 0);
  EXPECT_EQ(run.Dir.Read("report.txt"), "Queue report\r\nsecond line\r\n");
}

}  // namespace
