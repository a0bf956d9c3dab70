// The Win32 layer: every operation of the common logic carried out through
// kernel32.dll.
#pragma once

#include "platform/platform.h"
#include "platform/win32/api/extended_space_lookup.h"
#include "platform/win32/fat32_rule.h"

class tWin32Platform : public tPlatform {
 public:
  tWin32Platform();

  // The start-up lookup of the extended free-space query; done once, before
  // the banner.
  void LookUpExtendedQuery(const tEntryResolver& resolve);
  // The time separator of the regional settings; read once, at start-up.
  void ReadTimeSeparator();

  char Delimiter() const override { return '\\'; }
  tListStatus ListEntries(const std::string& pattern,
                          std::vector<tFoundEntry>& entries) override;
  std::unique_ptr<tFile> OpenFile(const std::string& path,
                                  tOpenMode mode) override;
  // The ANSI calls take MAX_PATH characters with the terminating zero.
  size_t LongestPath() const override { return 259; }
  bool RenameEntry(const std::string& from, const std::string& to,
                   bool replace) override;
  tTemporary CreateTemporary(const std::string& directory) override;
  tFailure LastFailure() override;
  tEntryKind ResolveEntry(const std::string& path, std::string& resolved) override;
  bool RemoveEntry(const std::string& path) override;
  bool EntryExists(const std::string& path) override;
  tDateTime LocalNow() override;
  int UtcOffsetMinutes() override;
  int64_t UniversalSeconds() override;
  uint32_t ProcessNumber() override;
  char TimeSeparator() const override { return Separator; }
  uint32_t DriveMask() override;
  std::string DriveLabel(char letter) override;
  std::string DriveFileSystem(char letter) override;
  bool DriveSpaceBasic(char letter, int64_t& total, int64_t& free) override;
  bool HasExtendedSpaceQuery() override { return ExtendedQuery != nullptr; }
  bool DriveSpaceExtended(char letter, int64_t& total,
                          int64_t& freeToCaller) override;
  bool DriveSpace(char letter, int64_t& total, int64_t& free) override {
    return DriveSpaceByFat32Rule(*this, letter, total, free);
  }
  uint32_t AvailableMemory() override;
  bool EnvironmentValue(const std::string& name, std::string& value) override;
  std::string ExecutablePath() override;
  void ConsoleWrite(const char* data, size_t size) override;
  void ConsoleSetAttribute(uint8_t attribute) override;
  void SetConsoleStream(tStream stream) override;
  bool WriteStream(tStream stream, const char* data, size_t size) override;
  [[noreturn]] void Terminate(int exitCode) override;

 private:
  unsigned TemporaryCounter = 0;  // names of this run's temporary files
  void* ConsoleHandle;           // the standard output handle, or standard error
  void* ExtendedQuery = nullptr;  // GetDiskFreeSpaceExA, when present
  char Separator = ':';
};

// Resolves an entry point of an already loaded module by name; loads nothing.
void* LoadedModuleEntry(const char* module, const char* entry);
