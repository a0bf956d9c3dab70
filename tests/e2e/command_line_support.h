// What the command-line tests of every program share: a node directory with
// its configuration, and a snapshot that shows a run changed nothing.
#pragma once

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "support/run_program.h"
#include "support/test_platform.h"

namespace command_line_test {
namespace fs = std::filesystem;

// The native program's banner line, and the Windows program's.
inline const std::string Banner32 = " Vantor (WinNT)  V 2.11 (full 32 bits / 64 bits comp)\n";
inline const std::string WindowsBanner = " Vantor (WinNT)  V 2.11 (full 32 bits / 64 bits comp)\r\n";

// Every entry under a directory with its modification time and a hash of
// its bytes, to show that a run changed nothing.
inline std::map<std::string, std::string> Snapshot(const std::string& dir) {
  std::map<std::string, std::string> entries;
  for (const auto& entry : fs::recursive_directory_iterator(dir)) {
    struct stat info {};
    stat(entry.path().c_str(), &info);
    std::string state = std::to_string(info.st_mtim.tv_sec) + "." +
                        std::to_string(info.st_mtim.tv_nsec) + " ";
    if (entry.is_regular_file()) {
      std::ifstream in(entry.path(), std::ios::binary);
      const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
      state += std::to_string(bytes.size()) + " " + std::to_string(std::hash<std::string>()(bytes));
    }
    entries[fs::relative(entry.path(), dir).string()] = state;
  }
  return entries;
}

// A node directory with a configuration that delivers a two-line report to
// report.txt, an old report and an old log that no refused run may touch.
struct tNode {
  tTempDir Dir;
  explicit tNode(const std::string& area = "FILE report.txt") {
    Dir.MakeDir("out");
    Dir.Write("VNT.CTL", "BSO out\r\nDEFZONE 2\r\nFROMADDRESS 2:5020/1.0\r\nAREAPATH " + area +
                             "\r\nLOGSTATE APPEND\r\n");
    Dir.Write("VNT.TPL", "Queue of the node\r\nnothing waiting\r\n");
  }
};

// Each template line ends in CR, and the plain file adds LF.
inline const std::string Report = "Queue of the node\r\nnothing waiting\r\n";

inline std::string Usage(const std::string& name) {
  return "Usage: " + name + " [-n] [-c FILE]\n       " + name + " -h | -V\n";
}

inline tRunResult RunWith(const std::string& installed, const std::vector<std::string>& args) {
  tRunOptions options;
  options.Arguments = args;
  return RunInstalled(installed, options);
}

struct tProgram {
  const char* Path;
  std::string Name;
  std::string Tag;
};
inline const tProgram Programs[] = {{VNT32_PROGRAM, "vnt32", "(WinNT)"}, {VNT2_PROGRAM, "vnt-2", "(OS/2)"}};

}  // namespace command_line_test
