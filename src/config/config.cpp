/*
 * Reads the configuration file into the global Config and then opens the log with it.
 * ReadConfiguration chooses the file, and ParseConfigFile fills a new Config with defaults and
 * hands each cleaned line to ApplyLine. A bad address or AREAPATH ends the reading with a result
 * code, while other bad values and unknown keywords only give a warning. After the last line
 * FinishConfiguration completes the settings, checks them and expands the paths. If the final
 * result is not pcOk, ReadConfiguration releases Config and reports a fatal error.
 */
#include "config/config.h"

#include "config/date_names.h"
#include "config/given_config_file.h"
#include "config/line_reader.h"
#include "config/paths.h"
#include "config/text.h"
#include "driver/console.h"
#include "driver/fatal.h"
#include "driver/log.h"
#include "driver/memory_guard.h"
#include "driver/run_mode.h"
#include "driver/version.h"
#include "platform/build_info.h"
#include "platform/platform.h"

// Null until ParseConfigFile has opened a file, and again after ReleaseConfiguration. The
// functions here that use it do not test for null, so they may run only in between.
std::unique_ptr<tConfig> Config;

namespace {

// kEmptyLine and kUnknown have no entry in Keywords; KeywordOf returns them itself. kUserName does
// have one, so that its line is accepted and ignored instead of being reported as unknown.
enum tKeywordId {
  kMainAddress, kFromAddress, kFromName, kToAddress, kToName, kSubject,
  kOrigin, kAreaPath, kDefZone, kFileBoxes, kLongFileBoxes, kBso, kLongBso,
  kTMailPackets, kLogFile, kLogState, kLogFormat, kTemplate, kSorting,
  kUserName, kSkipBusyFlag, kEmptyPackAsPoll, kAaDateTime,
  kEmptyLine, kUnknown,
};

struct tKeywordName {
  const char* Name;
  tKeywordId Id;
};

// Names must be in upper case, because KeywordOf raises only the word from the line before it
// compares.
const tKeywordName Keywords[] = {
    {"MAINADDRESS", kMainAddress},   {"FROMADDRESS", kFromAddress},
    {"FROMNAME", kFromName},         {"TOADDRESS", kToAddress},
    {"TONAME", kToName},             {"SUBJECT", kSubject},
    {"ORIGIN", kOrigin},             {"AREAPATH", kAreaPath},
    {"DEFZONE", kDefZone},           {"FILEBOXES", kFileBoxes},
    {"LONGFILEBOXES", kLongFileBoxes}, {"BSO", kBso},
    {"LONGBSO", kLongBso},           {"T-MAIL_PACKETS", kTMailPackets},
    {"LOGFILE", kLogFile},           {"LOGSTATE", kLogState},
    {"LOGFORMAT", kLogFormat},       {"TEMPLATE", kTemplate},
    {"SORTING", kSorting},           {"USERNAME", kUserName},
    {"SKIPBUSYFLAG", kSkipBusyFlag}, {"EMPTYPACKASPOLL", kEmptyPackAsPoll},
    {"AADATETIME", kAaDateTime},
};

// The defaults of the enumerated settings, which a bad value gives too.
constexpr tLogState DefaultLogState = lsAppend;
constexpr tLogFormat DefaultLogFormat = lfNormal;
constexpr tSortOrder DefaultSorting = soNode;

// Value is a plain int so that one lookup serves three different enums. SetEnumSetting casts it
// back, and the compiler does not check that a table belongs to the field it is used with.
struct tWordValue {
  const char* Word;
  int Value;
};

const tWordValue LogStates[] = {
    {"REWRITE", lsRewrite}, {"APPEND", lsAppend}, {"CONSOLE", lsConsole}};
const tWordValue LogFormats[] = {
    {"NORMAL", lfNormal}, {"DEBUG", lfDebug}, {"DETAIL", lfDetail}, {"ALL", lfAll}};
const tWordValue SortOrders[] = {{"SIZE", soSize},
                                 {"NODE", soNode},
                                 {"DAYS", soDays},
                                 {"DAYS&SIZE", soDaysSize},
                                 {"DAYS&NODE", soDaysNode}};

template <size_t N>
bool LookUpWord(const tWordValue (&table)[N], const std::string& word, int& value) {
  for (const tWordValue& entry : table)
    if (word == entry.Word) {
      value = entry.Value;
      return true;
    }
  return false;
}

void WarnBadValue(const char* keyword) {
  WriteColouredLine(WarningPrefix() + "Invalid param of alias " + keyword);
}

// The keyword is the text up to the first space, or the whole line if there is none, so a keyword
// without a value is still recognised and ValueOf then gives an empty text. The name is set only
// on a match; for other lines the caller's own initial value stays.
tKeywordId KeywordOf(const std::string& line, const char*& name) {
  if (line.empty()) return kEmptyLine;
  const std::string word = UpCaseText(line.substr(0, line.find(' ')));
  for (const tKeywordName& keyword : Keywords)
    if (word == keyword.Name) {
      name = keyword.Name;
      return keyword.Id;
    }
  return kUnknown;
}

// The OS/2 program holds every text setting in at most 255 characters.
std::string LongText(const std::string& s) {
  return Build().LimitTextSettings ? CutText(s, 255) : s;
}

// Adds the closing delimiter that a directory setting carries. An empty value stays empty,
// otherwise RequiredSettingsMissing would take a BSO line without a path for a given one.
std::string DirectoryValue(const std::string& line) {
  std::string v = ValueOf(line);
  if (!v.empty() && !EndsWithDelimiter(v)) v += Delimiter();
  return v;
}

template <typename tEnum, size_t N>
void SetEnumSetting(tEnum& field, tEnum fallback, const tWordValue (&table)[N],
                    const std::string& line, const char* keyword) {
  // The fallback is stored before the lookup, so a bad word also undoes a good value from an
  // earlier line of the same keyword.
  field = fallback;
  int value = 0;
  if (LookUpWord(table, UpCaseText(ValueOf(line)), value))
    field = static_cast<tEnum>(value);
  else
    WarnBadValue(keyword);
}

// Unlike SetEnumSetting, a bad word leaves the field as it was: the default, or the value of an
// earlier line.
void SetYesNoSetting(bool& field, const std::string& line, const char* keyword) {
  const std::string v = UpCaseText(ValueOf(line));
  if (v == "YES")
    field = true;
  else if (v == "NO")
    field = false;
  else
    WarnBadValue(keyword);
}

// Where the 255-character cut of a line fell: inside the value (dropped
// text that is no comment), or inside its last word.
struct tCut {
  bool InValue = false;
  bool InWord = false;
};

// Takes the line as it was read, before cleaning, since it needs the semicolon and the closing
// blanks. If the kept part ends in a space or tab, the last word was complete and the cut took
// only what follows it, so InWord stays false.
tCut CutOf(const std::string& kept, const tLineReader::tDropped& dropped) {
  tCut cut;
  if (kept.find(';') != std::string::npos) return cut;  // in a comment
  cut.InValue = dropped.Text;
  cut.InWord = dropped.InWord && !kept.empty() && kept.back() != ' ' && kept.back() != '\t';
  return cut;
}

// A path that the cut falls inside is not the one the sysop wrote: the
// setting is refused with its warning and stays empty, as if no value
// had been given, so that no other name is ever written or read.
bool RefusedPath(const tCut& cut, std::string& field, const char* keyword) {
  if (!cut.InValue) return false;
  WarnBadValue(keyword);
  field.clear();
  return true;
}

// The cut falls inside AREAPATH's path when the path, unquoted, is the
// value's last word and the cut falls inside that word.
bool AreaPathCut(const std::string& value, const tCut& cut) {
  // For "PKT /in NETMAIL" the rest is "/in NETMAIL"; its space shows that the path ended before
  // the cut. For "MSG /fido/ver" the rest is one word, so a cut inside it hit the path. A quoted
  // path needs no test here, because ParseAreaPath refuses one without its closing quote.
  const std::string rest = ValueOf(value);
  return cut.InWord && !rest.empty() && rest[0] != '"' && rest.find(' ') == std::string::npos;
}

// Passes the keyword's name back only on failure, for ReadConfiguration to put into its message.
int AddressSetting(tAddress& field, const std::string& line, const char* name,
                   std::string& keyword) {
  if (ParseAddress(ValueOf(line), field)) return pcOk;
  keyword = name;
  return pcBadAddress;
}

// Acts on one cleaned line; returns a result code other than pcOk to stop.
int ApplyLine(const std::string& line, const tCut& cut, unsigned number, std::string& keyword) {
  const char* name = "";
  tConfig& c = *Config;
  switch (KeywordOf(line, name)) {
    case kEmptyLine:
    case kUserName:
      return pcOk;
    case kMainAddress:
      return AddressSetting(c.MainAddress, line, name, keyword);
    case kFromAddress:
      return AddressSetting(c.FromAddress, line, name, keyword);
    case kToAddress:
      return AddressSetting(c.ToAddress, line, name, keyword);
    case kAreaPath:
      // ParseAreaPath stores into Config->Area as it goes, so a refusal can leave the area half
      // changed. That does no harm to a run, as the code returned here makes ReadConfiguration
      // release Config.
      if (!ParseAreaPath(ValueOf(line)) || AreaPathCut(ValueOf(line), cut)) {
        keyword = "AREAPATH";
        return pcBadAreaPath;
      }
      return pcOk;
    case kFromName: c.FromName = CutText(ValueOf(line), 36); return pcOk;
    case kToName: c.ToName = CutText(ValueOf(line), 36); return pcOk;
    case kSubject: c.Subject = CutText(ValueOf(line), 72); return pcOk;
    case kOrigin: c.Origin = CutText(ValueOf(line), 80); return pcOk;
    case kLogFile:
      if (!RefusedPath(cut, c.LogFile, name)) c.LogFile = CutText(ValueOf(line), 255);
      return pcOk;
    case kTemplate:
      if (!RefusedPath(cut, c.Template, name)) c.Template = CutText(ValueOf(line), 255);
      return pcOk;
    case kDefZone:
      c.DefZone = static_cast<uint16_t>(ReadNumber(ValueOf(line)));
      return pcOk;
    case kFileBoxes:
      if (!RefusedPath(cut, c.FileBoxes, name)) c.FileBoxes = CutText(DirectoryValue(line), 255);
      return pcOk;
    case kBso:
      if (!RefusedPath(cut, c.Bso, name)) c.Bso = CutText(DirectoryValue(line), 255);
      return pcOk;
    case kLongFileBoxes:
      if (!RefusedPath(cut, c.LongFileBoxes, name)) c.LongFileBoxes = LongText(DirectoryValue(line));
      return pcOk;
    case kLongBso:
      if (!RefusedPath(cut, c.LongBso, name)) c.LongBso = LongText(DirectoryValue(line));
      return pcOk;
    case kTMailPackets:
      if (!RefusedPath(cut, c.TMailPackets, name)) c.TMailPackets = LongText(DirectoryValue(line));
      return pcOk;
    case kLogState:
      SetEnumSetting(c.LogState, DefaultLogState, LogStates, line, name);
      return pcOk;
    case kLogFormat:
      SetEnumSetting(c.LogFormat, DefaultLogFormat, LogFormats, line, name);
      return pcOk;
    case kSorting:
      SetEnumSetting(c.Sorting, DefaultSorting, SortOrders, line, name);
      return pcOk;
    case kSkipBusyFlag: SetYesNoSetting(c.SkipBusyFlag, line, name); return pcOk;
    case kEmptyPackAsPoll: SetYesNoSetting(c.EmptyPackAsPoll, line, name); return pcOk;
    case kAaDateTime: SetYesNoSetting(c.AaDateTime, line, name); return pcOk;
    case kUnknown:
      // An unknown keyword is shown with its line number, and reading goes on with the next line.
      ReportUnknownKeyword(line, number);
      return pcOk;
  }
  return pcOk;
}

}  // namespace

// In effect drops the first word, and is applied repeatedly to walk through a line: "AREAPATH PKT
// /in TAG PW" gives "PKT /in TAG PW", and that gives "/in TAG PW". A text without a space gives an
// empty value.
std::string ValueOf(const std::string& line) {
  const size_t space = line.find(' ');
  if (space == std::string::npos) return std::string();
  return TrimRightText(StripComment(TrimLeftText(line.substr(space + 1))));
}

// Needs an existing Config and must run before the first line is applied, or it would overwrite
// what the file says. Addresses, DEFZONE, AREAPATH and BSO get nothing here, and
// RequiredSettingsMissing looks at them later.
void ApplyDefaults() {
  tConfig& c = *Config;
  c.FromName = ProductName;
  c.ToName = "All";
  c.Subject = "Queue report";
  c.AaDateTime = true;
  c.SkipBusyFlag = false;
  c.EmptyPackAsPoll = false;
  c.LogFile = "VNT.LOG";
  c.LogState = DefaultLogState;
  c.LogFormat = DefaultLogFormat;
  c.Template = "VNT.TPL";
  c.Sorting = DefaultSorting;
}

// Splits a kind, a path and, for packets, a tag and an optional password. With "/" as delimiter,
// PKT "/my mail/" netmail secret gives the path /my mail, the tag NETMAIL and the password SECRET.
// Quotes are what allows spaces in the path.
bool ParseAreaPath(const std::string& value) {
  tArea& area = Config->Area;
  area.Password.clear();
  const std::string kind = UpCaseText(value.substr(0, value.find(' ')));
  if (kind == "PKT")
    area.Kind = rkPacket;
  else if (kind == "NETMAIL")
    area.Kind = rkNetmail;
  else if (kind == "MSG")
    area.Kind = rkAreaMsg;
  else if (kind == "FILE")
    area.Kind = rkFile;
  else
    return false;

  const std::string rest = ValueOf(value);
  if (rest.empty()) return false;
  std::string path, after;
  if (rest[0] == '"') {
    const size_t close = rest.find('"', 1);
    if (close == std::string::npos) return false;
    path = rest.substr(1, close - 1);
    after = TrimLeftText(rest.substr(close + 1));
  } else {
    const size_t space = rest.find(' ');
    path = rest.substr(0, space);
    if (space != std::string::npos) after = TrimLeftText(rest.substr(space + 1));
  }
  // The area path is kept without its closing delimiter, the opposite of what DirectoryValue does
  // for the other directories.
  if (EndsWithDelimiter(path)) path.pop_back();
  area.Path = LongText(path);

  if (area.Kind == rkPacket) {
    if (after.empty()) return false;
    area.Tag = LongText(UpCaseText(after.substr(0, after.find(' '))));
    area.Password = CutText(UpCaseText(ValueOf(after)), 8);
  }
  return true;
}

// Collects the complaints before writing them, so that one run shows the sysop everything that is
// missing. A zone of 0 counts as an address not given. Only an area of kind FILE can do without
// FROMADDRESS.
bool RequiredSettingsMissing() {
  const tConfig& c = *Config;
  std::vector<std::string> messages;
  if (c.Area.Kind != rkFile && c.FromAddress.Zone == 0)
    messages.push_back("No define params of alias FROMADDRESS");
  if (c.Area.Kind == rkNone || c.Area.Path.empty() ||
      (c.Area.Kind == rkPacket && c.Area.Tag.empty()))
    messages.push_back("Invalid param of alias AREAPATH");
  if ((c.Area.Kind == rkNetmail || c.Area.Tag == "NETMAIL") && c.ToAddress.Zone == 0)
    messages.push_back("No define params of alias TOADDRESS");
  if (c.DefZone == 0) messages.push_back("No define params of alias DEFZONE");
  if (c.Bso.empty()) messages.push_back("No define params of alias BSO");
  for (const std::string& message : messages)
    WriteColouredLine(WarningPrefix() + message);
  return !messages.empty();
}

// The results are cut again, since the cut made when the line was read says nothing about the
// length after expansion.
void ExpandConfiguredPaths() {
  tConfig& c = *Config;
  c.Area.Path = LongText(ExpandPath(c.Area.Path));
  c.FileBoxes = CutText(ExpandPath(c.FileBoxes), 255);
  c.Bso = CutText(ExpandPath(c.Bso), 255);
  c.LongFileBoxes = LongText(ExpandPath(c.LongFileBoxes));
  c.LongBso = LongText(ExpandPath(c.LongBso));
  c.LogFile = CutText(ExpandPath(c.LogFile), 255);
  c.TMailPackets = LongText(ExpandPath(c.TMailPackets));
  c.Template = CutText(ExpandPath(c.Template), 255);
}

// A missing TOADDRESS is taken from FROMADDRESS without its point: 2:5020/100.5 gives
// 2:5020/100.0. This has to come before the check, which therefore finds a zone of 0 in ToAddress
// only when FromAddress has none either.
bool FinishConfiguration() {
  tConfig& c = *Config;
  if (c.ToAddress.Zone == 0) {
    c.ToAddress.Zone = c.FromAddress.Zone;
    c.ToAddress.Net = c.FromAddress.Net;
    c.ToAddress.Node = c.FromAddress.Node;
  }
  if (RequiredSettingsMissing()) return false;
  ExpandConfiguredPaths();
  return true;
}

void ReportUnknownKeyword(const std::string& line, unsigned number) {
  RingBell(1);
  WriteColouredLine(ColourEscape(0x0C) + " \xFE Invalid alias name in string number: " +
                    DecimalText(number));
  WriteColouredLine(WarningPrefix() + line);
}

// A file that can't be opened returns before Config is replaced, which lets ReadConfiguration call
// this again for a second place. The keyword is filled only when a setting stops the reading.
int ParseConfigFile(const std::string& path, std::string& keyword) {
  keyword.clear();
  std::unique_ptr<tFile> file = Platform().OpenFile(path, tOpenMode::Read);
  if (!file) return pcCantOpen;
  if (MemoryShort(sizeof(tConfig))) {
    file->Close();
    StopOutOfMemory(mpConfigRecord);
  }
  Config = std::make_unique<tConfig>();
  ApplyDefaults();
  // The reader owns the file from here on and the local pointer is empty, so each way out of the
  // loop closes the reader.
  tLineReader reader(std::move(file));
  unsigned number = 0;
  std::string line;
  for (;;) {
    const tLineReader::tResult result = reader.ReadLine(line, 255);
    if (result == tLineReader::lrEnd) {
      reader.Close();
      return FinishConfiguration() ? pcOk : pcIncomplete;
    }
    if (result == tLineReader::lrError) {
      reader.Close();
      return pcCantRead;
    }
    // Counts empty lines and comments too, so the number in a warning is the line's place in the
    // file.
    ++number;
    // Tabs are turned into spaces first, because KeywordOf and ValueOf look for a space only.
    // CutOf is given the uncleaned line.
    const std::string cleaned = StripComment(TrimLeftText(TabsToSpaces(line)));
    const int code = ApplyLine(cleaned, CutOf(line, reader.Dropped()), number, keyword);
    if (code != pcOk) {
      reader.Close();
      return code;
    }
  }
}

void ReleaseConfiguration() { Config.reset(); }

namespace {
// The file's name in the messages. Where the system has an installation's
// configuration beside the program's own, the whole path tells which file
// was meant; elsewhere the bare name, VNT.CTL or the name the command line
// gave (as given when it ends in a delimiter and so names no file).
std::string MessageName(const std::string& path) {
  if (!Platform().InstalledConfigurationFile().empty()) return path;
  return LastComponent(path).empty() ? path : LastComponent(path);
}
}  // namespace

void ReadConfiguration() {
  std::string keyword;
  if (ConfigurationFileWasGiven()) SetConfigurationFile(TakeGivenConfigurationFile(ConfigurationFile()));
  std::string path = ConfigurationFile();
  int code = ParseConfigFile(path, keyword);
  tFailure failure;
  // The reason is fetched directly after the failed open, before other platform calls are made.
  if (code == pcCantOpen) failure = Platform().LastFailure();
  std::string tried;  // the places looked at in vain before path
  const std::string installed = Platform().InstalledConfigurationFile();
  // The second place is tried only when the first file does not exist. A file that is there but
  // can't be opened is reported, not passed over, and so is one named on the command line.
  if (code == pcCantOpen && failure.Missing && !ConfigurationFileWasGiven() && !installed.empty()) {
    // Read as if the command line had named it.
    tried = MessageName(path) + " or ";
    path = TakeGivenConfigurationFile(installed);
    SetConfigurationFile(path);
    code = ParseConfigFile(path, keyword);
    if (code == pcCantOpen) failure = Platform().LastFailure();
    // Both places are named only if neither file exists. If the second was found, whatever went
    // wrong concerns it alone.
    if (code != pcCantOpen || !failure.Missing) tried.clear();
  }
  if (code != pcOk) {
    ReleaseConfiguration();
    const std::string name = MessageName(path);
    // Stays empty for pcIncomplete, whose warnings RequiredSettingsMissing has already written.
    std::string message;
    if (code == pcCantOpen)
      // "Can't found": the program's own words, kept as they have always been written.
      message = "Can't found configuration file " + tried + name +
                (failure.Missing || installed.empty() ? "" : ": " + failure.Reason);
    else if (code == pcCantRead)
      message = "Can't read configuration file " + name;
    else if (code == pcBadAddress || code == pcBadAreaPath)
      message = "Invalid param of alias " + keyword;
    // Config is released by now and the lines below use it, so control must not come back from
    // this call.
    FatalError(message, code);
  }
  // A dry run writes no log file: its log goes to the console.
  if (DryRun()) Config->LogState = lsConsole;
  // Has to follow the whole reading: the log's path is expanded only at the end of the file, and a
  // dry run has just replaced the log state.
  OpenLog(Config->LogFile, Config->LogState, Config->LogFormat);
  SetEnglishDateNames();
}
