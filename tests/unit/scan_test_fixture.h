// A fresh system with a configuration, an empty queue, a log at a chosen
// level and a temporary tree to scan, for the outbound scanner's tests.
#pragma once

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utime.h>

#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "config/config.h"
#include "driver/log.h"
#include "outbound/queue.h"
#include "outbound/scanner.h"
#include "support/test_platform.h"

// 9 November 1999, 07:05:04 UTC: StampText gives 07:05:04  09/11/1999.
constexpr time_t Nov1999 = 942131104;
constexpr time_t Day = 86400;

inline tAddress Addr(uint16_t zone, uint16_t net, uint16_t node, uint16_t point = 0) {
  return tAddress{zone, net, node, point};
}

class tScanTest : public ::testing::Test {
 protected:
  tTestEnvironment Env;
  tTempDir Tree;  // the outbound tree
  tTempDir Logs;  // the log lives outside the tree

  void SetUp() override {
    setenv("TZ", "UTC", 1);
    tzset();
    Config = std::make_unique<tConfig>();
    Config->DefZone = 2;
    Config->AaDateTime = true;
    Config->Bso = Tree / "OUTBOUND/";
    InitQueue();
  }

  void TearDown() override { CloseLog(); }

  // Starts the log at format; lines are read back by LogLines.
  void StartLog(tLogFormat format = lfAll) {
    OpenLog(Logs / "VNT.LOG", lsRewrite, format);
  }

  // The log's lines after its three-line header, without the time stamp.
  std::vector<std::string> LogLines() {
    const std::string text = Logs.Read("VNT.LOG");
    std::vector<std::string> lines;
    size_t start = 0;
    for (;;) {
      const size_t end = text.find("\r\n", start);
      if (end == std::string::npos) break;
      lines.push_back(text.substr(start, end - start));
      start = end + 2;
    }
    std::vector<std::string> texts;
    for (size_t i = 3; i < lines.size(); ++i)
      texts.push_back(lines[i].size() > 9 ? lines[i].substr(9) : std::string());
    return texts;
  }

  bool Logged(const std::string& text) {
    for (const std::string& line : LogLines())
      if (line == text) return true;
    return false;
  }

  // A file of size bytes (or of the given bytes) with its mtime set.
  void File(const std::string& name, size_t size, time_t mtime = Nov1999) {
    Bytes(name, std::string(size, 'x'), mtime);
  }
  void Bytes(const std::string& name, const std::string& bytes, time_t mtime = Nov1999) {
    Tree.Write(name, bytes);
    SetTime(name, mtime);
  }
  void SetTime(const std::string& name, time_t mtime) {
    ASSERT_TRUE(SetFileTime(Tree / name, mtime)) << name;
  }
  void Dir(const std::string& name) { Tree.MakeDir(name); }
  void Link(const std::string& target, const std::string& name) {
    const size_t slash = name.rfind('/');
    if (slash != std::string::npos) Tree.MakeDir(name.substr(0, slash));
    ASSERT_EQ(symlink(target.c_str(), (Tree / name).c_str()), 0) << name;
  }

  const tQueueEntry* Entry(const tAddress& address) {
    for (const tQueueEntry& entry : Queue().Entries)
      if (entry.Address == address) return &entry;
    return nullptr;
  }
  // The entry of address; fails the test when there is none.
  const tQueueEntry& Must(const tAddress& address) {
    static const tQueueEntry None;
    const tQueueEntry* entry = Entry(address);
    EXPECT_NE(entry, nullptr) << AddressText(address) << " has no queue entry";
    return entry ? *entry : None;
  }
  size_t Entries() { return Queue().Entries.size(); }
};

// The oldest date-time of an entry as StampText writes it.
inline std::string OldestText(const tQueueEntry& e) {
  return StampText(e.OldestYear, e.OldestMonth, e.OldestDay, e.OldestHour,
                   e.OldestMinute, e.OldestSecond);
}
// The creation time of entries: the test platform's clock.
inline const char* CreationText() { return "12:00:00  20/12/2026"; }
