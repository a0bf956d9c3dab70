// The configuration record and the configuration phase.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "config/address.h"
#include "config/log_settings.h"

enum tReportKind : uint8_t {
  rkNone = 0,
  rkPacket = 1,
  rkNetmail = 4,
  rkAreaMsg = 5,
  rkFile = 7,
};

enum tSortOrder { soSize, soNode, soDays, soDaysSize, soDaysNode };

struct tArea {
  tReportKind Kind = rkNone;
  std::string Path;      // never ends in a delimiter
  std::string Tag;       // upper case, packets only
  std::string Password;  // upper case, at most 8 characters, packets only
};

// A new record is all zero or empty; ApplyDefaults then stores the
// settings' defaults, which are written nowhere else.
struct tConfig {
  tAddress MainAddress;
  tAddress FromAddress;
  std::string FromName;  // 36
  tAddress ToAddress;
  std::string ToName;    // 36
  std::string Subject;   // 72
  std::string Origin;    // 80
  tArea Area;
  uint16_t DefZone{};
  std::string FileBoxes;      // 255, ends in a delimiter or empty
  std::string Bso;            // 255, ends in a delimiter
  std::string LongFileBoxes;  // ends in a delimiter or empty
  std::string LongBso;        // ends in a delimiter or empty
  std::string TMailPackets;   // ends in a delimiter or empty
  bool AaDateTime{};
  bool SkipBusyFlag{};
  bool EmptyPackAsPoll{};
  std::string LogFile;   // 255
  tLogState LogState{};
  tLogFormat LogFormat{};
  std::string Template;  // 255
  tSortOrder Sorting{};
};

// The one configuration record; null until the file has been opened and
// after ReleaseConfiguration.
extern std::unique_ptr<tConfig> Config;

// Result codes of ParseConfigFile.
enum : int {
  pcOk = 0,
  pcCantOpen = 10,
  pcCantRead = 11,
  pcBadAddress = 21,
  pcBadAreaPath = 22,
  pcIncomplete = 23,
};

void ReadConfiguration();
int ParseConfigFile(const std::string& path, std::string& keyword);
void ApplyDefaults();
bool ParseAreaPath(const std::string& value);
bool FinishConfiguration();
// Writes a line for each required setting that is missing or invalid;
// true when it wrote any.
bool RequiredSettingsMissing();
void ExpandConfiguredPaths();
void ReportUnknownKeyword(const std::string& line, unsigned number);
void ReleaseConfiguration();

// The text after the first space, trimmed; "" when there is none.
std::string ValueOf(const std::string& line);
