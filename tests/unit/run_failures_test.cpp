// Runs of the whole program in-process that meet failures of the system.
#include <gtest/gtest.h>

#include <algorithm>
#include <new>

#include "driver/run.h"
#include "support/test_platform.h"

namespace {
// A file whose reading fails after its first bytes.
class tFailingFile : public tFile {
 public:
  // The first call hands out at most 11 bytes, ending in the middle of a keyword, and later calls
  // report an error. A caller that took the error for the end of the file would go on with half a
  // configuration.
  long Read(void* buffer, size_t size) override {
    if (Calls++ > 0) return -1;
    const char text[] = "BSO /o\r\nDEF";
    const size_t n = std::min(size, sizeof text - 1);
    std::copy(text, text + n, static_cast<char*>(buffer));
    return static_cast<long>(n);
  }
  bool Write(const void*, size_t) override { return false; }
  bool Flush() override { return true; }
  bool Close() override { return true; }

 private:
  int Calls = 0;
};

class tUnreadableConfig : public tTestPlatform {
 public:
  std::unique_ptr<tFile> OpenFile(const std::string& path, tOpenMode mode) override {
    if (mode == tOpenMode::Read) return std::make_unique<tFailingFile>();
    return tTestPlatform::OpenFile(path, mode);
  }
};

class tHeapExhausted : public tTestPlatform {
 public:
  tListStatus ListEntries(const std::string&, std::vector<tFoundEntry>&) override {
    throw std::bad_alloc();
  }
};

// A run may return its code or throw it, and both come back as a number. The platform stays set to
// host, so the caller must set another before host is destroyed.
int RunOn(tTestPlatform& host) {
  SetPlatform(&host);
  try {
    return RunProgram();
  } catch (const tTerminated& t) {
    return t.Code;
  }
}
}  // namespace

TEST(RunFailures, ConfigurationReadErrorEndsWithCode11) {
  tTestEnvironment env;
  tUnreadableConfig host;
  host.Executable = "/nonexistent/vnt32";
  EXPECT_EQ(RunOn(host), 11);
  const std::string tail = "   \x10 Can't read configuration file VNT.CTL\r\n\a\a";
  ASSERT_GE(host.Console.size(), tail.size());
  EXPECT_EQ(host.Console.substr(host.Console.size() - tail.size()), tail);
  // host dies before env, so the platform pointer has to leave it first.
  SetPlatform(&env.Host);
}

// The configuration is read and the log opened before the first listing throws, so this checks
// that the log is still finished properly and that no report file appears.
TEST(RunFailures, ExhaustedHeapEndsWithAMessageAndItsOwnCode) {
  tTestEnvironment env;
  tTempDir dir;
  dir.Write("VNT.CTL", "BSO " + dir.Path() + "/out\r\nDEFZONE 2\r\nAREAPATH FILE r.txt\r\n"
                       "LOGSTATE REWRITE\r\n");
  tHeapExhausted host;
  host.Executable = dir / "vnt32";
  EXPECT_EQ(RunOn(host), ExitHeapExhausted);
  const std::string tail = "   \x10 Out of memory!\r\n\a\a";
  EXPECT_EQ(host.Console.substr(host.Console.size() - tail.size()), tail);
  // The log was closed with its rule.
  const std::string log = dir.Read("VNT.LOG");
  EXPECT_EQ(log.substr(log.size() - 4), "\r\n\r\n");
  EXPECT_FALSE(host.EntryExists(dir / "r.txt"));
  SetPlatform(&env.Host);
}
