/*
 * Writes small configuration texts to a temporary directory, parses them and compares the return
 * code, the keyword blamed, the console warnings and the global Config. The Parse helper does the
 * first half and hands back code, keyword and console; the tests then read Config directly, so it
 * must still be the one that parse filled. The tests go from defaults and cleaned values through
 * warnings that let parsing go on to codes that end it, then to the 255-character limit of a line
 * and to unreadable input.
 */
#include <gtest/gtest.h>

#include "config/config.h"
#include "platform/build_info.h"
#include "support/test_platform.h"

namespace {
// These three settings are enough for pcOk, because a FILE area asks for no addresses. Tests
// append to the text, so it must end in a line end, and its three lines count when a warning gives
// a line number.
const std::string Required = "BSO /fido/out\r\nDEFZONE 2\r\nAREAPATH FILE /fido/report.txt\r\n";

struct tParse {
  int Code;
  std::string Keyword;
  std::string Console;
};

// The file and the host's executable both lie in dir, and relative settings are expected below it.
// The console is copied whole after the parse, so a second call with the same env would also
// return the first call's warnings.
tParse Parse(tTestEnvironment& env, const tTempDir& dir, const std::string& text) {
  dir.Write("VNT.CTL", text);
  env.Host.Executable = dir / "vnt32";
  tParse result;
  result.Code = ParseConfigFile(dir / "VNT.CTL", result.Keyword);
  result.Console = env.Host.Console;
  return result;
}

const std::string Warn = "   \x10 ";  // the warning prefix as shown
}  // namespace

TEST(ConfigFile, DefaultsAndPaths) {
  tTestEnvironment env;
  tTempDir dir;
  const tParse r = Parse(env, dir, Required);
  // An assertion that stops the test is needed here, since the next line dereferences Config.
  ASSERT_EQ(r.Code, pcOk);
  const tConfig& c = *Config;
  EXPECT_EQ(c.FromName, " Vantor ");
  EXPECT_EQ(c.ToName, "All");
  EXPECT_EQ(c.Subject, "Queue report");
  EXPECT_TRUE(c.AaDateTime);
  EXPECT_FALSE(c.SkipBusyFlag);
  EXPECT_FALSE(c.EmptyPackAsPoll);
  EXPECT_EQ(c.LogState, lsAppend);
  EXPECT_EQ(c.LogFormat, lfNormal);
  EXPECT_EQ(c.Sorting, soNode);
  EXPECT_EQ(c.LogFile, dir / "VNT.LOG");
  EXPECT_EQ(c.Template, dir / "VNT.TPL");
  // A directory setting gets a trailing delimiter, while the path of a FILE area further down
  // stays as written.
  EXPECT_EQ(c.Bso, "/fido/out/");
  EXPECT_EQ(c.Area.Kind, rkFile);
  EXPECT_EQ(c.Area.Path, "/fido/report.txt");
  EXPECT_EQ(r.Console, "");
}

TEST(ConfigFile, ValuesCleanedAndStored) {
  tTestEnvironment env;
  tTempDir dir;
  env.Host.Environment["FIDO"] = "/srv/fido";
  // The lines mix what has to be cleaned away: blanks before a keyword, a tab as separator,
  // lower-case keywords, a line of blanks, comments, and values longer than their setting holds.
  // FROMNAME keeps 36 of its 50 characters and ORIGIN 80 of its 90.
  const std::string text = Required +
      "  subject\tQueue; report\r\n"
      "\t \t\r\n"
      "; a comment\r\n"
      "FROMNAME " + std::string(50, 'N') + "\r\n"
      "ORIGIN " + std::string(90, 'o') + "   \r\n"
      "FILEBOXES C:\\FB\r\n"
      "LONGBSO %FIDO%\\LONG\t\r\n"
      "T-MAIL_PACKETS rel\\pk\\\r\n"
      "LOGFILE LOGS/VNT.LOG\r\n"
      "DEFZONE 65538\r\n"
      "USERNAME anything at all\r\n"
      "sorting days&node\r\n"
      "SKIPBUSYFLAG yes\r\n"
      "AADATETIME No\r\n"
      "MAINADDRESS 2:5020/123.4 (main)\r\n"
      "FROMADDRESS 2:5020/100.5\r\n";
  const tParse r = Parse(env, dir, text);
  ASSERT_EQ(r.Code, pcOk) << r.Console;
  const tConfig& c = *Config;
  EXPECT_EQ(c.Subject, "Queue");
  EXPECT_EQ(c.FromName, std::string(36, 'N'));
  EXPECT_EQ(c.Origin, std::string(80, 'o'));
  EXPECT_EQ(c.FileBoxes, "C:\\FB/");  // the host's delimiter is appended
  // The reference to FIDO is replaced by the host's value, the tab at the end is dropped and the
  // delimiter added.
  EXPECT_EQ(c.LongBso, "/srv/fido\\LONG/");
  // A value that already ends in a backslash gets no second delimiter; being relative, it is
  // placed below dir.
  EXPECT_EQ(c.TMailPackets, dir / "rel\\pk\\");
  EXPECT_EQ(c.LogFile, dir / "LOGS/VNT.LOG");
  EXPECT_EQ(c.DefZone, 2);
  EXPECT_EQ(c.Sorting, soDaysNode);
  EXPECT_TRUE(c.SkipBusyFlag);
  EXPECT_FALSE(c.AaDateTime);
  // The point of MAINADDRESS is cleared, so .4 becomes .0, and the words after the address are
  // ignored.
  EXPECT_EQ(AddressText(c.MainAddress), "2:5020/123.0");
  // No TOADDRESS: zone, net and node come from FROMADDRESS, the point stays.
  EXPECT_EQ(AddressText(c.ToAddress), "2:5020/100.0");
}

// Most keywords appear first with a good value and then with a bad one, which shows what the bad
// one does. LOGSTATE, LOGFORMAT and SORTING go back to their defaults: CONSOLE followed by bogus
// ends as lsAppend. SKIPBUSYFLAG instead keeps the YES it had. The code stays pcOk, and the bad
// lines are reported in file order.
TEST(ConfigFile, BadEnumeratedValuesWarnAndFallBack) {
  tTestEnvironment env;
  tTempDir dir;
  const tParse r = Parse(env, dir, Required +
      "LOGSTATE CONSOLE\r\nLOGSTATE bogus\r\n"
      "LOGFORMAT ALL\r\nLOGFORMAT\r\n"
      "SORTING SIZE\r\nSORTING sideways\r\n"
      "SKIPBUSYFLAG YES\r\nSKIPBUSYFLAG maybe\r\n"
      "EMPTYPACKASPOLL 1\r\n");
  ASSERT_EQ(r.Code, pcOk);
  EXPECT_EQ(Config->LogState, lsAppend);
  EXPECT_EQ(Config->LogFormat, lfNormal);
  EXPECT_EQ(Config->Sorting, soNode);
  EXPECT_TRUE(Config->SkipBusyFlag);
  EXPECT_FALSE(Config->EmptyPackAsPoll);
  EXPECT_EQ(r.Console, Warn + "Invalid param of alias LOGSTATE\r\n" +
                           Warn + "Invalid param of alias LOGFORMAT\r\n" +
                           Warn + "Invalid param of alias SORTING\r\n" +
                           Warn + "Invalid param of alias SKIPBUSYFLAG\r\n" +
                           Warn + "Invalid param of alias EMPTYPACKASPOLL\r\n");
}

TEST(ConfigFile, UnknownKeywordReportedWithItsLineNumber) {
  tTestEnvironment env;
  tTempDir dir;
  const tParse r = Parse(env, dir, Required + "\r\n; c\r\nSTRANGE  thing ; note\r\nBSOX\r\n");
  ASSERT_EQ(r.Code, pcOk);
  EXPECT_EQ(r.Console,
            "\a \xFE Invalid alias name in string number: 6\r\n" +
            Warn + "STRANGE  thing \r\n" +
            "\a \xFE Invalid alias name in string number: 7\r\n" +
            Warn + "BSOX\r\n");
}

TEST(ConfigFile, FatalCodes) {
  // An address needs its point, so 2:5020/1 is refused, and a PKT area needs a tag after its path.
  // The keyword comes back in capitals even where the file has it in small letters. It is empty
  // for pcIncomplete, where the fault is a setting left out and not one line.
  const struct { std::string Text; int Code; const char* Keyword; } cases[] = {
      {Required + "FROMADDRESS 2:5020/1\r\nBOGUS\r\n", pcBadAddress, "FROMADDRESS"},
      {Required + "TOADDRESS\r\n", pcBadAddress, "TOADDRESS"},
      {Required + "mainaddress nonsense\r\n", pcBadAddress, "MAINADDRESS"},
      {"AREAPATH MSG \"C:\\NO END\r\n" + Required, pcBadAreaPath, "AREAPATH"},
      {"AREAPATH NETMAIL\r\n", pcBadAreaPath, "AREAPATH"},
      {"AREAPATH SPOOL C:\\X\r\n", pcBadAreaPath, "AREAPATH"},
      {"AREAPATH PKT C:\\OUT\r\n", pcBadAreaPath, "AREAPATH"},
      {"BSO\r\nDEFZONE 2\r\nAREAPATH FILE x\r\n", pcIncomplete, ""},
      {"", pcIncomplete, ""},
  };
  for (const auto& c : cases) {
    tTestEnvironment env;
    tTempDir dir;
    const tParse r = Parse(env, dir, c.Text);
    EXPECT_EQ(r.Code, c.Code) << c.Text;
    EXPECT_EQ(r.Keyword, c.Keyword) << c.Text;
  }
}

TEST(ConfigFile, RequiredSettingsInOrder) {
  // The messages follow a fixed order and not that of the file. Which addresses are demanded
  // depends on the area: none for FILE, both for NETMAIL and for a packet tagged NETMAIL, and
  // FROMADDRESS alone when no area is given. DEFZONE x and a BSO without a value count as not
  // defined.
  const struct { std::string Text; std::vector<std::string> Lines; } cases[] = {
      {"", {"No define params of alias FROMADDRESS", "Invalid param of alias AREAPATH",
            "No define params of alias DEFZONE", "No define params of alias BSO"}},
      {"AREAPATH NETMAIL /net\r\nBSO /o\r\nDEFZONE 2\r\n",
       {"No define params of alias FROMADDRESS", "No define params of alias TOADDRESS"}},
      {"AREAPATH PKT /out NETMAIL pw\r\nBSO /o\r\nDEFZONE x\r\n",
       {"No define params of alias FROMADDRESS", "No define params of alias TOADDRESS",
        "No define params of alias DEFZONE"}},
      {"AREAPATH FILE /r\r\nBSO\r\nDEFZONE 2\r\n", {"No define params of alias BSO"}},
      {"AREAPATH FILE /r\r\nBSO /o\r\nDEFZONE 2\r\n", {}},
  };
  for (const auto& c : cases) {
    // A fresh environment for each row keeps the messages of the row before out of r.Console.
    tTestEnvironment env;
    tTempDir dir;
    const tParse r = Parse(env, dir, c.Text);
    std::string expected;
    for (const std::string& line : c.Lines) expected += Warn + line + "\r\n";
    EXPECT_EQ(r.Code, c.Lines.empty() ? pcOk : pcIncomplete) << c.Text;
    EXPECT_EQ(r.Console, expected) << c.Text;
  }
}

// Tags and passwords are put in capitals and a password is cut to eight characters, so secret123
// becomes SECRET12. Quotes let a path hold blanks and are removed, and NETMAIL loses the backslash
// at its end.
TEST(ConfigFile, AreaPathForms) {
  const struct { const char* Value; tReportKind Kind; const char* Path; const char* Tag; const char* Password; } cases[] = {
      {"NETMAIL C:\\FIDO\\NETMAIL\\", rkNetmail, "C:\\FIDO\\NETMAIL", "", ""},
      {"msg \"C:\\My Areas\\Queue\"  ", rkAreaMsg, "C:\\My Areas\\Queue", "", ""},
      {"FILE C:\\REPORTS\\QUEUE.TXT", rkFile, "C:\\REPORTS\\QUEUE.TXT", "", ""},
      {"PKT C:\\FIDO\\OUTBOUND myarea", rkPacket, "C:\\FIDO\\OUTBOUND", "MYAREA", ""},
      {"PKT C:\\FIDO\\OUTBOUND NETMAIL secret123", rkPacket, "C:\\FIDO\\OUTBOUND", "NETMAIL", "SECRET12"},
      {"PKT \"C:\\A B\" AREA", rkPacket, "C:\\A B", "AREA", ""},
  };
  for (const auto& c : cases) {
    tTestEnvironment env;
    // ParseAreaPath is called without ParseConfigFile here and stores into Config, so the test has
    // to create one first.
    Config = std::make_unique<tConfig>();
    ASSERT_TRUE(ParseAreaPath(c.Value)) << c.Value;
    EXPECT_EQ(Config->Area.Kind, c.Kind) << c.Value;
    EXPECT_EQ(Config->Area.Path, c.Path) << c.Value;
    EXPECT_EQ(Config->Area.Tag, c.Tag) << c.Value;
    EXPECT_EQ(Config->Area.Password, c.Password) << c.Value;
  }
}

// The second AREAPATH replaces kind and path and clears the password, but leaves the tag of the
// first, although an MSG line carries none.
TEST(ConfigFile, SecondAreaPathWinsTagSurvivesPasswordDoesNot) {
  tTestEnvironment env;
  tTempDir dir;
  const tParse r = Parse(env, dir, "BSO /o\r\nDEFZONE 2\r\nFROMADDRESS 2:1/1.0\r\n"
                                   "AREAPATH PKT /out AREA pw\r\nAREAPATH MSG /msgs\r\n");
  ASSERT_EQ(r.Code, pcOk);
  EXPECT_EQ(Config->Area.Kind, rkAreaMsg);
  EXPECT_EQ(Config->Area.Path, "/msgs");
  EXPECT_EQ(Config->Area.Tag, "AREA");
  EXPECT_EQ(Config->Area.Password, "");
}

TEST(ConfigFile, LineEndsAndCtrlZ) {
  tTestEnvironment env;
  tTempDir dir;
  // The three line ends LF, CR and CRLF are mixed in one file. Ctrl-Z ends the reading, so the
  // second SUBJECT is not seen. The escape \x1a stops before the S because S is no hexadecimal
  // digit; a following letter from A to F would be taken into it.
  const tParse r = Parse(env, dir, "BSO /o\nDEFZONE 2\rAREAPATH FILE /r\r\nSUBJECT s\x1aSUBJECT late\r\n");
  ASSERT_EQ(r.Code, pcOk);
  EXPECT_EQ(Config->Subject, "s");
}

TEST(ConfigFile, OnlyTheFirst255CharactersOfALineCount) {
  tTestEnvironment env;
  tTempDir dir;
  // "SUBJECT " takes 8 of the 255 characters and leaves 247, which the setting's own limit brings
  // down to 72. "ORIGIN " and 246 blanks take 253, so two characters of abcdef are left. Text
  // settings are shortened here without a refusal, unlike the path settings further down.
  const tParse r = Parse(env, dir, Required + "SUBJECT " + std::string(300, 'x') +
                                       "\r\nORIGIN " + std::string(246, ' ') + "abcdef\r\n");
  ASSERT_EQ(r.Code, pcOk);
  EXPECT_EQ(Config->Subject, std::string(72, 'x'));
  EXPECT_EQ(Config->Origin, "ab");
}

// A line of exactly 255 characters: head, then fill up to the cut, then
// what lies beyond it.
std::string CutLine(const std::string& head, char fill, const std::string& beyond) {
  // The head must not be longer than 255 characters, as the subtraction is unsigned. "LOGFILE /"
  // has 9, so 246 fill characters follow. With an empty beyond the line just fits.
  return head + std::string(255 - head.size(), fill) + beyond + "\r\n";
}

// A path setting that the 255-character cut falls inside is refused with
// its keyword's message and outcome; a cut in a comment or in the blanks
// after the value changes nothing.
TEST(ConfigFile, PathThatTheCutFallsInsideIsRefused) {
  struct tCase {
    const char* Name;
    std::string Line;
    int Code;
    // A plain function pointer is enough because the lambdas capture nothing. It is null in the
    // rows that have no setting to read afterwards.
    std::string (*Field)();
    std::string Stored;  // of Field, when the code is pcOk
  };
  // Config is looked up when the function is called, after the row's own parse, and not when the
  // table is built.
  const auto logFile = [] { return Config->LogFile; };
  const auto area = [] { return Config->Area.Path; };
  // What comes after the cut decides. Blanks or a comment there leave the value whole, but a y
  // after the blanks shows that the name went on, so LOGFILE is refused. An unquoted area path
  // ends at its first blank, so later words, or a packet tag that is cut, do no harm to it.
  const std::vector<tCase> cases = {
      {"LOGFILE cut inside its name", CutLine("LOGFILE /", 'l', "og/VNT.LOG"), pcOk, logFile, ""},
      {"LOGFILE cut in blanks that go on with the name", CutLine("LOGFILE /x", ' ', "y"), pcOk, logFile, ""},
      {"LOGFILE of exactly 255", CutLine("LOGFILE /", 'l', ""), pcOk, logFile, "/" + std::string(246, 'l')},
      {"LOGFILE cut in blanks after it", CutLine("LOGFILE /x", ' ', "   \t "), pcOk, logFile, "/x"},
      {"LOGFILE cut before a comment", CutLine("LOGFILE /", 'l', "; the log"), pcOk, logFile,
       "/" + std::string(246, 'l')},
      {"LOGFILE cut in a comment", CutLine("LOGFILE /x ;", 'c', "cc /y"), pcOk, logFile, "/x"},
      {"TEMPLATE cut inside its name", CutLine("TEMPLATE /", 't', "pl"), pcOk,
       [] { return Config->Template; }, ""},
      {"LONGBSO cut inside its name", CutLine("LONGBSO /", 'b', "so"), pcOk,
       [] { return Config->LongBso; }, ""},
      {"T-MAIL_PACKETS cut inside its name", CutLine("T-MAIL_PACKETS /", 'p', "kt"), pcOk,
       [] { return Config->TMailPackets; }, ""},
      {"FILEBOXES cut inside its name", CutLine("FILEBOXES /", 'f', "b"), pcOk,
       [] { return Config->FileBoxes; }, ""},
      {"BSO cut inside its name: no BSO", CutLine("BSO /", 'o', "ut"), pcIncomplete, nullptr, ""},
      {"AREAPATH cut inside its path", CutLine("AREAPATH FILE /", 'r', "eport.txt"), pcBadAreaPath,
       nullptr, ""},
      {"AREAPATH path of exactly 255", CutLine("AREAPATH FILE /", 'r', " extra words"), pcOk, area,
       "/" + std::string(240, 'r')},
      {"AREAPATH cut in blanks after its path", CutLine("AREAPATH FILE /r", ' ', "x"), pcOk, area, "/r"},
      {"AREAPATH cut in a packet's area tag", CutLine("AREAPATH PKT /o ", 'T', "AG"), pcOk, area, "/o"},
      {"AREAPATH cut inside a quoted path", CutLine("AREAPATH MSG \"/", 'm', "sg\""), pcBadAreaPath,
       nullptr, ""},
  };
  for (const tCase& c : cases) {
    SCOPED_TRACE(c.Name);
    tTestEnvironment env;
    tTempDir dir;
    // FROMADDRESS is added because areas other than FILE can demand it. The row's line comes last
    // and so overrides Required: a refused BSO also loses the earlier /fido/out, which is why the
    // parse ends as incomplete.
    const tParse r = Parse(env, dir, Required + "FROMADDRESS 2:5020/1.0\r\n" + c.Line);
    EXPECT_EQ(r.Code, c.Code);
    const std::string keyword = c.Line.substr(0, c.Line.find(' '));
    // In a row with pcOk an empty Stored marks a refusal, so a warning is expected there and
    // silence in the others.
    const bool refused = c.Code != pcOk || c.Stored.empty();
    if (c.Code == pcBadAreaPath) {
      EXPECT_EQ(r.Keyword, "AREAPATH");
    }
    if (c.Code == pcIncomplete) {
      EXPECT_EQ(r.Console, Warn + "Invalid param of alias BSO\r\n" + Warn +
                               "No define params of alias BSO\r\n");
    } else if (c.Code == pcOk) {
      EXPECT_EQ(r.Console, refused ? Warn + "Invalid param of alias " + keyword + "\r\n" : "");
    }
    if (c.Code == pcOk && c.Field) {
      EXPECT_EQ(c.Field(), c.Stored);
    }
  }
}

// The reference gives 300 characters from a short line. This build keeps the first 255, the slash
// and 254 letters, and no delimiter is added at the end.
TEST(ConfigFile, Os2BuildCutsEveryTextSettingTo255) {
  tTestEnvironment env;
  SetBuild(&Os2Build);
  tTempDir dir;
  env.Host.Environment["LONG"] = "/" + std::string(299, 'L');
  const tParse r = Parse(env, dir, Required + "LONGBSO %LONG%\r\n");
  ASSERT_EQ(r.Code, pcOk);
  EXPECT_EQ(Config->LongBso, "/" + std::string(254, 'L'));
}

// With the environment's own build the 300 characters stay whole and the delimiter is appended as
// the 301st.
TEST(ConfigFile, Win32BuildKeepsLongSettings) {
  tTestEnvironment env;
  tTempDir dir;
  // Lines are read up to 255 characters, so a long value needs a reference.
  env.Host.Environment["LONG"] = "/" + std::string(299, 'L');
  const tParse r = Parse(env, dir, Required + "LONGBSO %LONG%\r\n");
  ASSERT_EQ(r.Code, pcOk);
  EXPECT_EQ(Config->LongBso, "/" + std::string(299, 'L') + "/");
}

TEST(ConfigFile, MissingFile) {
  tTestEnvironment env;
  std::string keyword;
  EXPECT_EQ(ParseConfigFile("/nonexistent/VNT.CTL", keyword), pcCantOpen);
  // A file that can't be opened leaves no Config at all, so callers have to look at the code
  // before they use it.
  EXPECT_FALSE(Config);
}

TEST(ConfigFile, GarbageNeverCrashes) {
  std::string garbage;
  uint32_t seed = 12345;
  for (int i = 0; i < 200000; ++i) {
    // A fixed seed gives the same bytes in each run, so a failure can be repeated. The sum is
    // meant to wrap at 32 bits, and the top byte is taken because the low bits of such a generator
    // repeat after a few steps.
    seed = seed * 1103515245 + 12345;
    garbage += static_cast<char>(seed >> 24);
  }
  const std::string inputs[] = {garbage, std::string(1000, '\0'), "\x1a",
                                std::string(100000, 'A') + "\r\n" + Required};
  for (const std::string& input : inputs) {
    tTestEnvironment env;
    tTempDir dir;
    const tParse r = Parse(env, dir, input);
    // Any of these outcomes will do; the test is about returning from the parse with one of the
    // codes for a file that could be opened.
    EXPECT_TRUE(r.Code == pcOk || r.Code == pcIncomplete || r.Code == pcBadAddress ||
                r.Code == pcBadAreaPath) << r.Code;
  }
}
