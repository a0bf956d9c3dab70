// Shared pieces of the report writer tests: a configured delivery in a
// temporary directory, the captured log, byte readers, and small file
// systems that run out of space or refuse writes.
#pragma once

#include <gtest/gtest.h>
#include <sys/mount.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

#include "config/address.h"
#include "config/config.h"
#include "driver/log.h"
#include "report/deliver.h"
#include "report/report_writer.h"
#include "support/files.h"
#include "support/test_platform.h"
#include "template/report_generation.h"

inline tAddress Address(const std::string& text) {
  tAddress a;
  EXPECT_TRUE(ParseAddress(text, a)) << text;
  return a;
}

inline uint16_t WordAt(const std::string& bytes, size_t offset) {
  return uint16_t(uint8_t(bytes.at(offset)) | uint8_t(bytes.at(offset + 1)) << 8);
}


// Temporary files of the writers left anywhere below dir.
inline int LeftoverTemporaries(const std::string& dir) {
  int count = 0;
  std::error_code ignored;
  for (auto it = std::filesystem::recursive_directory_iterator(dir, ignored);
       it != std::filesystem::recursive_directory_iterator(); it.increment(ignored)) {
    const std::string name = it->path().filename().string();
    if (name.rfind("vnt", 0) == 0 && name.size() > 4 && name.substr(name.size() - 4) == ".tmp")
      ++count;
  }
  return count;
}

inline std::vector<std::string> Names(std::initializer_list<const char*> list) {
  std::vector<std::string> names(list.begin(), list.end());
  std::sort(names.begin(), names.end());
  return names;
}

// A delivery in a fresh temporary directory with the clock of the test
// platform (20 Dec 2026, 12:00:00) and a log file of its own.
class tDeliveryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Config = std::make_unique<tConfig>();
    tConfig& c = *Config;
    c.FromAddress = Address("2:5020/1.0");
    c.ToAddress = Address("2:5030/7.0");
    c.FromName = "Vantor Robot";
    c.ToName = "Sysop";
    c.Subject = "Queue report";
    c.Origin = "Test station";
    OpenLog(Dir / "VNT.LOG", lsRewrite, lfNormal);
  }

  // What DeliverReport answers: false when the lines did not reach their file.
  bool Deliver(tReportKind kind, const std::string& path, const std::string& tag = "",
               const std::string& password = "") {
    Config->Area.Kind = kind;
    Config->Area.Path = path;
    Config->Area.Tag = tag;
    Config->Area.Password = password;
    return DeliverReport();
  }

  static void Lines(std::initializer_list<const char*> lines) {
    for (const char* line : lines) AddReportLine(line);
  }

  // The texts of the log lines, without their time stamps.
  std::vector<std::string> LogLines() const {
    const std::string text = Dir.Read("VNT.LOG");
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2) {
      const std::string line = text.substr(start, end - start);
      if (line.size() > 9 && line[2] == ':' && line[5] == ':' && line[8] == ' ')
        lines.push_back(line.substr(9));
    }
    return lines;
  }

  tTestEnvironment Env;
  tTempDir Dir;
};

// A tmpfs mounted for one test (only root may mount; the test skips
// otherwise).
class tScratchMount {
 public:
  tScratchMount(const std::string& dir, const std::string& options) : Dir(dir) {
    std::filesystem::create_directories(dir);
    Mounted = geteuid() == 0 && mount("tmpfs", dir.c_str(), "tmpfs", 0, options.c_str()) == 0;
  }
  ~tScratchMount() {
    if (Mounted) umount2(Dir.c_str(), MNT_DETACH);
  }
  // Keeps what is there and refuses every change from now on.
  bool MakeReadOnly() {
    return Mounted &&
           mount(nullptr, Dir.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) == 0;
  }
  tScratchMount(const tScratchMount&) = delete;
  tScratchMount& operator=(const tScratchMount&) = delete;
  bool Mounted = false;

 private:
  std::string Dir;
};

#define SKIP_UNLESS_MOUNTED(mount)                                                      \
  do {                                                                                  \
    if (!(mount).Mounted)                                                               \
      GTEST_SKIP() << "needs root and the right to mount a tmpfs (uid " << geteuid() \
                   << ")";                                                              \
  } while (0)
