// A whole run, with no arguments, over an in-memory tree: VNT.CTL in /vnt/,
// the outbound, the template and the report directories all come from the
// input (see LoadTree). Whatever the tree holds, the run ends with one of
// its exit codes and writes nothing but its log and its report: no file
// that was there is changed or removed, except the log and a plain report
// file that it replaces, and no temporary file is left.
#include "config/config.h"
#include "config/text.h"
#include "driver/run.h"
#include "support/invariants.h"
#include "support/memory_platform.h"
#include "support/test_platform.h"  // ResetAllState

namespace {
const char* const ProgramDirectoryKey = "/vnt";

std::string Lower(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
  return s;
}

std::string KeyOf(const std::string& path) {  // as the memory platform keys it
  std::string key;
  for (char c : Lower(path.size() >= 2 && path[1] == ':' ? path.substr(2) : path)) {
    if (c == '\\') c = '/';
    if (c == '/' && !key.empty() && key.back() == '/') continue;
    key += c;
  }
  while (key.size() > 1 && key.back() == '/') key.pop_back();
  if (!key.empty() && key[0] != '/') key.insert(0, "/");
  return key;
}

bool EndsWith(const std::string& s, const std::string& end) {
  return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

// What the configuration names: the log file and the report's target.
struct tTargets {
  bool Configured = false;
  std::string Log;  // empty when the log is the console
  tReportKind Kind = rkNone;
  std::string Report;  // the file, or the directory of messages or packets
};

tTargets ReadTargets(tMemoryPlatform& host) {
  tTargets t;
  std::string keyword;
  try {
    t.Configured = ParseConfigFile(host.Executable.substr(0, host.Executable.rfind('/') + 1) +
                                       "VNT.CTL", keyword) == pcOk;
  } catch (const tFuzzExit&) {
  }
  if (t.Configured && Config) {
    if (Config->LogState != lsConsole) t.Log = KeyOf(Config->LogFile);
    t.Kind = Config->Area.Kind;
    t.Report = KeyOf(Config->Area.Path);
  }
  ReleaseConfiguration();
  return t;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  tFuzzEnvironment env;
  LoadTree(env.Host, std::string(reinterpret_cast<const char*>(data), size));
  env.Host.AddDirectory(ProgramDirectoryKey);
  const tTargets targets = ReadTargets(env.Host);
  ResetAllState();
  const auto before = env.Host.Snapshot();

  int code = -1;
  try {
    code = RunProgram();
  } catch (const tFuzzExit& exit) {
    code = exit.Code;
  }
  // 0, the configuration's codes, a missing template, a failed report,
  // an exhausted heap; never an unexpected failure.
  FUZZ_CHECK(code == 0 || code == 10 || code == 11 || code == 14 || code == 21 || code == 22 ||
             code == 23 || code == 30 || code == 31 || code == 2);

  const auto after = env.Host.Snapshot();
  for (const auto& [key, node] : before) {
    const auto now = after.find(key);
    FUZZ_CHECK(now != after.end() || EndsWith(key, ".tmp"));  // only leftovers go
    if (now == after.end() || node.Directory) continue;
    if (now->second.Bytes != node.Bytes) {
      const bool replacedReport = targets.Kind == rkFile && key == targets.Report;
      FUZZ_CHECK(key == targets.Log || replacedReport);
    }
  }
  int created = 0;
  for (const auto& [key, node] : after) {
    if (before.count(key) || node.Directory) continue;
    FUZZ_CHECK(!EndsWith(key, ".tmp"));  // nothing partial under any name
    if (key == targets.Log) continue;
    ++created;
    FUZZ_CHECK(targets.Configured);
    const std::string dir = key.substr(0, key.rfind('/'));
    switch (targets.Kind) {
      case rkFile: FUZZ_CHECK(key == targets.Report); break;
      case rkNetmail:
      case rkAreaMsg: FUZZ_CHECK(dir == targets.Report && EndsWith(key, ".msg")); break;
      case rkPacket: FUZZ_CHECK(dir == targets.Report && EndsWith(key, ".pkt")); break;
      case rkNone: FUZZ_CHECK(false); break;
    }
  }
  FUZZ_CHECK(created <= 1);
  return 0;
}
