// A platform whose file system lives in memory, for the fuzz targets: no
// disk is touched, every run starts from the tree that the input describes,
// and what the run wrote can be compared with what was there before.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/platform.h"

// Thrown by Terminate, so that a target sees the exit code and goes on.
struct tFuzzExit {
  int Code;
};

struct tMemoryNode {
  bool Directory = false;
  bool ReadOnly = false;
  std::string Name;   // as created, without a path
  std::string Bytes;  // contents of a file
  uint32_t Stamp = 0x5D910000;  // 17 December 2026 00:00
  uint64_t Order = 0;           // creation order, the enumeration order
};

class tMemoryPlatform : public tPlatform {
 public:
  tMemoryPlatform();

  // Paths take "/" or "\" and an optional drive "X:"; names compare
  // without regard to ASCII case, as on the hosts the program serves.
  bool AddDirectory(const std::string& path);  // with its parents
  // A file (and its directory), with a DOS-style stamp, or the default one.
  bool AddFile(const std::string& path, const std::string& bytes, uint32_t stamp = 0);
  const tMemoryNode* Find(const std::string& path) const;
  // Every entry by its full normalised path (lower case).
  std::map<std::string, tMemoryNode> Snapshot() const;

  tDateTime Now{2026, 12, 20, 12, 0, 0, 0};
  std::map<std::string, std::string> Environment;
  std::string Executable = "/vnt/vnt32";
  size_t ConsoleBytes = 0;

  char Delimiter() const override { return '/'; }
  tListStatus ListEntries(const std::string& pattern,
                          std::vector<tFoundEntry>& entries) override;
  std::unique_ptr<tFile> OpenFile(const std::string& path, tOpenMode mode) override;
  bool RenameEntry(const std::string& from, const std::string& to, bool replace) override;
  tTemporary CreateTemporary(const std::string& directory) override;
  // The memory tree holds no links and no devices.
  tEntryKind ResolveEntry(const std::string& path, std::string& resolved) override;
  bool RemoveEntry(const std::string& path) override;
  bool EntryExists(const std::string& path) override;
  tDateTime LocalNow() override { return Now; }
  int UtcOffsetMinutes() override { return 0; }
  int64_t UniversalSeconds() override { return 1797768000; }  // 2026-12-20 12:00:00 UTC
  uint32_t ProcessNumber() override { return 4321; }
  uint32_t DriveMask() override { return (1u << 2) | (1u << 3); }  // C and D
  std::string DriveLabel(char letter) override;
  std::string DriveFileSystem(char letter) override;
  bool DriveSpaceBasic(char letter, int64_t& total, int64_t& free) override;
  bool HasExtendedSpaceQuery() override { return false; }
  bool DriveSpaceExtended(char letter, int64_t& total, int64_t& freeToCaller) override;
  bool DriveSpace(char letter, int64_t& total, int64_t& free) override {
    return DriveSpaceBasic(letter, total, free);
  }
  uint32_t AvailableMemory() override { return 123456789; }
  bool EnvironmentValue(const std::string& name, std::string& value) override;
  std::string ExecutablePath() override { return Executable; }
  void ConsoleWrite(const char*, size_t size) override { ConsoleBytes += size; }
  void ConsoleSetAttribute(uint8_t) override {}
  void SetConsoleStream(tStream) override {}
  bool WriteStream(tStream, const char*, size_t size) override {
    ConsoleBytes += size;
    return true;
  }
  [[noreturn]] void Terminate(int exitCode) override { throw tFuzzExit{exitCode}; }

 private:
  using tNodePtr = std::shared_ptr<tMemoryNode>;
  static std::string Key(const std::string& path);
  static std::string ParentKey(const std::string& key);
  tNodePtr Lookup(const std::string& key) const;
  std::map<std::string, tNodePtr> Nodes;
  uint64_t NextOrder = 0;
  unsigned TemporaryCounter = 0;
};

// Installs a fresh tMemoryPlatform and fresh state of every subsystem for
// one input; puts the previous platform back at the end.
class tFuzzEnvironment {
 public:
  tFuzzEnvironment();
  ~tFuzzEnvironment();
  tMemoryPlatform Host;
};

// The tree of an input: records separated by a 0 byte, each the path up to
// its first line feed and then the file's bytes; a path ending in "/" or
// "\" is a directory. Relative paths are taken from /vnt/, where the
// program lives.
void LoadTree(tMemoryPlatform& host, const std::string& input);
