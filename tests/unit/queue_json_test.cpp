// --json: the option, the escaping of texts and the document of a queue.
#include <gtest/gtest.h>

#include "config/config.h"
#include "driver/command_line.h"
#include "driver/run_mode.h"
#include "outbound/queue.h"
#include "report/json_text.h"
#include "report/queue_json.h"
#include "support/test_platform.h"
#include "template/template_state.h"
#include "template_fixture.h"

namespace {

// --json leaves DryRun as it is: alone it gives false, with -n it gives true. It takes no value
// and needs both dashes, so "--json=yes" and "-json" are usage errors.
TEST(JsonOption, IsADryRunOfItsOwn) {
  const struct { std::vector<std::string> Args; tCommandAction Action; bool Json; bool DryRun; } cases[] = {
      {{"--json"}, caRun, true, false},
      {{"--json", "-c", "x.ctl"}, caRun, true, false},
      {{"-n", "--json"}, caRun, true, true},
      {{"-n"}, caRun, false, true},
      {{"--json=yes"}, caUsageError, false, false},
      {{"-json"}, caUsageError, false, false},
  };
  for (const auto& c : cases) {
    const tCommandLine line = ParseCommandLine(c.Args, false);
    EXPECT_EQ(line.Action, c.Action) << c.Args[0];
    EXPECT_EQ(line.Json, c.Json) << c.Args[0];
    EXPECT_EQ(line.DryRun, c.DryRun) << c.Args[0];
  }
  tTestEnvironment env;
  // Searched with its indent and the gap after it, so that a mention of --json inside the
  // description of another option would not do.
  EXPECT_NE(UsageText({"vnt32", false, "\n"}).find("      --json  "), std::string::npos);
}

TEST(JsonString, EscapesWhatJsonRequiresAndKeepsUtf8) {
  const struct { std::string Text, Json; } cases[] = {
      {"", "\"\""},
      {"/var/spool/ftn", "\"/var/spool/ftn\""},
      {"a\"b\\c", "\"a\\\"b\\\\c\""},
      {"line\r\nnext\tcol", "\"line\\r\\nnext\\tcol\""},
      {std::string("\x00\x1b\x7f", 3), "\"\\u0000\\u001b\\u007f\""},
      {"Z\xc3\xbcrich \xe2\x96\xa0 \xf0\x9f\x93\xa8", "\"Z\xc3\xbcrich \xe2\x96\xa0 \xf0\x9f\x93\xa8\""},
      // Bytes of a DOS code page: their CP437 characters.
      {"Z\x81rich \xc4\xfe", "\"Z\\u00fcrich \\u2500\\u25a0\""},
      // Broken sequences: a lead byte without its continuation, an overlong
      // form, a surrogate, a lead byte at the end.
      {"\xc3(", "\"\\u251c(\""},
      {"\xc0\x80", "\"\\u2514\\u00c7\""},
      {"\xed\xa0\x80", "\"\\u03c6\\u00e1\\u00c7\""},
      {"ab\xe2\x96", "\"ab\\u0393\\u00fb\""},
  };
  for (const auto& c : cases) {
    // Starts with a character of its own to show that the text is appended and what was there
    // stays.
    std::string out = "x";
    AppendJsonString(out, c.Text);
    EXPECT_EQ(out, "x" + c.Json) << c.Json;
  }
  std::string numbers;
  AppendJsonInteger(numbers, 0);
  numbers += ',';
  AppendJsonInteger(numbers, -1);
  numbers += ',';
  // The smallest value has no positive counterpart in 64 bits, so writing it by negating first
  // would overflow. The number after it does not fit into 32 bits.
  AppendJsonInteger(numbers, INT64_MIN);
  numbers += ',';
  AppendJsonInteger(numbers, 3221225472LL);
  EXPECT_EQ(numbers, "0,-1,-9223372036854775808,3221225472");
}

// Whether text is valid UTF-8 (no overlong forms, surrogates or code
// points beyond U+10FFFF) without any raw control character.
bool CleanUtf8(const std::string& text) {
  for (size_t i = 0; i < text.size();) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (c < 0x20 || c == 0x7F) return false;
    // The lead byte gives the length. 0xC0 and 0xC1 could only begin overlong forms and 0xF5
    // upwards would pass U+10FFFF, so these get 0, as does a continuation byte in first place.
    size_t length = c < 0x80 ? 1 : c >= 0xC2 && c <= 0xDF ? 2 : c >= 0xE0 && c <= 0xEF ? 3
                  : c >= 0xF0 && c <= 0xF4 ? 4 : 0;
    // Has to come before the loop below, which reads length - 1 further bytes without looking at
    // the end of the text.
    if (length == 0 || i + length > text.size()) return false;
    // The mask keeps the payload bits of the lead byte: 0x1F for two bytes, 0x0F for three, 0x07
    // for four. For E2 96 A0 the code goes from 0x2 to 0x96 to 0x25A0.
    uint32_t code = length == 1 ? c : c & (0x7F >> length);
    for (size_t k = 1; k < length; ++k) {
      const unsigned char next = static_cast<unsigned char>(text[i + k]);
      if ((next & 0xC0) != 0x80) return false;
      code = (code << 6) | (next & 0x3F);
    }
    // The smallest code that needs each length, indexed by length. A three-byte form with a code
    // below 0x800 is therefore overlong, and ED A0 80 passes this bound but gives 0xD800, a
    // surrogate.
    const uint32_t least[5] = {0, 0, 0x80, 0x800, 0x10000};
    if (code < least[length] || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF) return false;
    i += length;
  }
  return true;
}

TEST(JsonString, AnyBytesGiveCleanUtf8) {
  // A fixed seed makes every run test the same bytes, so a failure can be repeated.
  uint32_t seed = 12345;
  const auto next = [&seed] {
    seed = seed * 1103515245u + 12345u;
    // Takes bits 16 to 23, because the low bits of such a generator repeat after a few steps.
    return static_cast<char>(seed >> 16);
  };
  for (int round = 0; round < 20000; ++round) {
    // Lengths 0 to 8 cover the empty text and leave many sequences cut off at the end.
    std::string bytes(round % 9, '\0');
    for (char& c : bytes) c = next();
    std::string out;
    AppendJsonString(out, bytes);
    ASSERT_TRUE(CleanUtf8(out)) << out;
    ASSERT_EQ(out.front(), '"');
    ASSERT_EQ(out.back(), '"');
  }
}

tQueueEntry Entry(tAddress address, int64_t net, uint32_t netItems, int64_t arc,
                  uint32_t arcItems, int64_t files, uint32_t fileItems, const char* flags) {
  tQueueEntry e;
  e.Address = address;
  e.NetMailSize = net;
  e.NetMailCount = netItems;
  e.ArcMailSize = arc;
  e.ArcMailCount = arcItems;
  e.FilesSize = files;
  e.FilesCount = fileItems;
  e.Flags = flags;
  // All entries get this date; a test that needs another one calls SetOldest again afterwards.
  e.SetOldest({2026, 12, 11, 7, 5, 4});
  return e;
}

class QueueJsonDocument : public testing::Test {
 protected:
  tTestEnvironment Env;
  void SetUp() override {
    SetJsonOutput(true, "vnt-2");
    Config = std::make_unique<tConfig>();
    ParseAddress("2:5020/1.0", Config->MainAddress);
    Config->Sorting = soDaysSize;
    Env.Host.Now = {2026, 12, 20, 12, 30, 0, 0};
    // A negative offset with a half hour checks sign and minutes together: -330 minutes must be
    // written as -05:30.
    Env.Host.OffsetMinutes = -330;
  }
};

TEST_F(QueueJsonDocument, GivesEveryEntryInReportOrderWithTotalsAndDrives) {
  tQueue& q = Queue();
  // Each flag letter has its own place in the eight characters. The document splits them: C, I, N
  // and H become flavours, R and b become flags, with "request" ahead of "busy" although b stands
  // first here.
  q.Entries.push_back(Entry({2, 5020, 100, 7}, 3000, 3, 0, 0, 1000, 2, "b CI NHR"));
  q.Entries.push_back(Entry({1, 1, 2, 0}, 0, 0, 4000, 1, 0, 0, "    D   "));
  // To the test clock this is only 19 days and about 12 hours, yet the document says 20: the age
  // counts calendar dates, not full days.
  q.Entries.back().SetOldest({2026, 11, 30, 23, 59, 58});
  // Pushing entries directly leaves the totals alone, so they are set by hand. The shares come
  // from them: 4000 of 8000 bytes is 50.00 for either entry.
  q.Totals.NetMailSize = 3000;
  q.Totals.ArcMailSize = 4000;
  q.Totals.FilesSize = 1000;
  q.Totals.TotalSize = 8000;
  q.Totals.NetMailCount = 3;
  q.Totals.ArcMailCount = 1;
  q.Totals.FilesCount = 2;
  // The label is split after \x81 because "be" would otherwise be read as more hex digits of the
  // escape.
  Env.Host.Drives = {{'C', "/", "ext4", 5000, 2000}, {'D', "/srv/\x81" "ber", "xfs", 900, 100}};
  // This string also sets the order: D comes before C in the document, though the host lists C
  // first.
  TemplateState().ReportedDrives = "DCE";  // E answers no query: left out

  const std::string json = QueueJson();
  const std::string expected =
      "{\n"
      "\"program\":\"vnt-2\",\n"
      "\"version\":\"2.11\",\n"
      "\"platform\":\"WinNT\",\n"
      "\"main_address\":{\"text\":\"2:5020/1.0\",\"zone\":2,\"net\":5020,\"node\":1,\"point\":0},\n"
      "\"time\":\"2026-12-20T12:30:00-05:30\",\n"
      "\"sorting\":\"DAYS&SIZE\",\n"
      "\"queue\":[\n"
      "  {\"address\":{\"text\":\"2:5020/100.7\",\"zone\":2,\"net\":5020,\"node\":100,\"point\":7},"
      "\"netmail\":{\"bytes\":3000,\"items\":3},\"arcmail\":{\"bytes\":0,\"items\":0},"
      "\"files\":{\"bytes\":1000,\"items\":2},\"bytes\":4000,\"items\":5,"
      "\"flavours\":[\"crash\",\"immediate\",\"normal\",\"hold\"],\"flags\":[\"request\",\"busy\"],"
      "\"oldest\":\"2026-12-11T07:05:04-05:30\",\"age_days\":9,\"share_percent\":50.00},\n"
      "  {\"address\":{\"text\":\"1:1/2.0\",\"zone\":1,\"net\":1,\"node\":2,\"point\":0},"
      "\"netmail\":{\"bytes\":0,\"items\":0},\"arcmail\":{\"bytes\":4000,\"items\":1},"
      "\"files\":{\"bytes\":0,\"items\":0},\"bytes\":4000,\"items\":1,"
      "\"flavours\":[\"direct\"],\"flags\":[],"
      "\"oldest\":\"2026-11-30T23:59:58-05:30\",\"age_days\":20,\"share_percent\":50.00}\n"
      "],\n"
      "\"totals\":{\"nodes\":2,\"netmail\":{\"bytes\":3000,\"items\":3},"
      "\"arcmail\":{\"bytes\":4000,\"items\":1},\"files\":{\"bytes\":1000,\"items\":2},"
      "\"bytes\":8000,\"items\":6},\n"
      "\"drives\":[\n"
      "  {\"letter\":\"D\",\"label\":\"/srv/\\u00fcber\",\"file_system\":\"xfs\",\"size\":900,\"free\":100},\n"
      "  {\"letter\":\"C\",\"label\":\"/\",\"file_system\":\"ext4\",\"size\":5000,\"free\":2000}\n"
      "]\n"
      "}\n";
  EXPECT_EQ(json, expected);
}

TEST_F(QueueJsonDocument, EmptyQueueHasEmptyListsAndZeroShares) {
  // No offset is written as +00:00, not as "Z".
  Env.Host.OffsetMinutes = 0;
  const std::string empty = QueueJson();
  EXPECT_NE(empty.find("\"queue\":[],\n"), std::string::npos);
  EXPECT_NE(empty.find("\"drives\":[]\n}\n"), std::string::npos);
  EXPECT_NE(empty.find("\"time\":\"2026-12-20T12:30:00+00:00\""), std::string::npos);
  EXPECT_NE(empty.find("\"totals\":{\"nodes\":0,"), std::string::npos);

  // Entries of flags only: no bytes in all, every share 0.
  Queue().Entries.push_back(Entry({2, 5020, 3, 0}, 0, 0, 0, 0, 0, 0, "b       "));
  // The total size is 0 here, so the share cannot be a plain division. Busy is no flavour, which
  // leaves that list empty.
  const std::string flagsOnly = QueueJson();
  EXPECT_NE(flagsOnly.find("\"flavours\":[],\"flags\":[\"busy\"]"), std::string::npos);
  EXPECT_NE(flagsOnly.find("\"share_percent\":0.00}"), std::string::npos);
}

TEST_F(QueueJsonDocument, WrittenToStandardOutputInsteadOfTheReport) {
  EXPECT_TRUE(WriteQueueJsonToStandardOutput());
  // The clock stands still, so building the document a second time gives the same text to compare
  // with.
  EXPECT_EQ(Env.Host.Output, QueueJson());
  EXPECT_EQ(Env.Host.Output.substr(0, 21), "{\n\"program\":\"vnt-2\",\n");
}

// The drives of the document are those that the template's drive report
// went through.
class JsonDrives : public tTemplateTest {
 protected:
  void SetUp() override {
    AddDrive('C', 1000, 500);
    AddDrive('D', 3000, 1000);
    AddDrive('E', 100, 0, /*basicFails=*/true);  // no medium
  }
  // The letters of the document's drives after the template has run.
  std::string DocumentDrives(const std::vector<std::string>& lines) {
    // The template has to run first: it records the drives it reported, and QueueJson reads that
    // record.
    Report(lines);
    const std::string json = QueueJson();
    std::string letters;
    for (size_t at = json.find("\"letter\":\""); at != std::string::npos;
         at = json.find("\"letter\":\"", at + 1))
      letters += json[at + 10];
    return letters;
  }
};

TEST_F(JsonDrives, ThoseOfTheDriveReport) {
  // "D,C" in one report gives "CD", so the order inside a report is not that of its argument. Over
  // two reports the first one leads: D keeps its place, and "*" adds C without repeating D.
  const struct { std::vector<std::string> Lines; std::string Drives; } cases[] = {
      {{"no drive report"}, ""},
      {{"@DRVINFOBEGIN(D,C)", "@DLETTER", "@END"}, "CD"},
      {{"@DRVINFOBEGIN(D)", "@END", "@DRVINFOBEGIN(*)", "@END"}, "DC"},  // E answers no query
      {{"@IF(@QUEUE,>,0)", "@DRVINFOBEGIN(C)", "@END", "@END"}, ""},    // left out: empty queue
      {{"@DRVINFOBEGIN(Q)", "@END"}, ""},
  };
  for (const auto& c : cases) {
    // Without this the drives recorded by one case would still be there in the next.
    ResetTemplateState();
    EXPECT_EQ(DocumentDrives(c.Lines), c.Drives) << c.Lines[0];
  }
}

}  // namespace
