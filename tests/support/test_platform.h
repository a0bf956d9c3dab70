// A platform for tests: the real POSIX file system, with a clock, drives,
// memory figure, console and environment of the test's own.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/posix/posix_platform.h"
#include "platform/win32/fat32_rule.h"

// Thrown by Terminate so that a test can see the exit code.
struct tTerminated {
  int Code;
};

struct tTestDrive {
  char Letter = 'C';
  std::string Label;
  std::string FileSystem = "NTFS";
  int64_t Total = 0, Free = 0;
  bool BasicFails = false;
  int64_t ExtendedTotal = 0, ExtendedFree = 0;
  bool ExtendedFails = false;
};

class tTestPlatform : public tPosixPlatform {
 public:
  tDateTime Now{2026, 12, 20, 12, 0, 0, 0};  // a Sunday
  int OffsetMinutes = 60;                   // east of UTC
  char Separator = ':';                     // of the regional settings
  uint32_t Memory = 1234567;
  std::map<std::string, std::string> Environment;
  std::string Executable = "/nonexistent/vnt32";
  std::vector<tTestDrive> Drives;
  bool ExtendedQuery = false;
  bool RealDrives = false;  // use the host's drives instead of Drives
  // Called with the resolved name after each ResolveEntry, before the
  // caller opens it: a test swaps the entry there.
  std::function<void(const std::string& resolved)> AfterResolve;
  // Called before each RenameEntry: a test swaps the entry there.
  std::function<void(const std::string& from, const std::string& to)> BeforeRename;
  size_t PathLimit = SIZE_MAX;  // longer listing patterns find nothing

  std::string Console;     // the bytes written to the console
  std::string Transcript;  // the same with 0x00 + attribute at each change
  tStream ConsoleStream = stOutput;
  std::string Output, Error;  // the bytes written to the standard streams

  tEntryKind ResolveEntry(const std::string& path, std::string& resolved) override {
    const tEntryKind kind = tPosixPlatform::ResolveEntry(path, resolved);
    if (AfterResolve) AfterResolve(resolved);
    return kind;
  }
  bool RenameEntry(const std::string& from, const std::string& to, bool replace) override {
    if (BeforeRename) BeforeRename(from, to);
    return tPosixPlatform::RenameEntry(from, to, replace);
  }
  size_t LongestPath() const override { return PathLimit; }
  tListStatus ListEntries(const std::string& pattern, std::vector<tFoundEntry>& entries) override {
    entries.clear();
    if (pattern.size() > PathLimit) return tListStatus::Failed;
    return tPosixPlatform::ListEntries(pattern, entries);
  }
  tDateTime LocalNow() override { return Now; }
  int UtcOffsetMinutes() override { return OffsetMinutes; }
  int64_t Universal = 1797768000;  // 2026-12-20 12:00:00 UTC
  uint32_t Process = 4321;
  int64_t UniversalSeconds() override { return Universal; }
  uint32_t ProcessNumber() override { return Process; }
  char TimeSeparator() const override { return Separator; }
  uint32_t AvailableMemory() override { return Memory; }
  bool EnvironmentValue(const std::string& name, std::string& value) override;
  std::string ExecutablePath() override { return Executable; }
  void ConsoleWrite(const char* data, size_t size) override;
  void ConsoleSetAttribute(uint8_t attribute) override;
  // The console keeps the Windows program's bytes (CR LF, BELs); the
  // warning lines are kept apart as well.
  std::string Warnings;
  bool InWarning = false;
  void ConsoleEndLine() override { tPlatform::ConsoleEndLine(); }
  void ConsoleWarning(bool warning) override { InWarning = warning; }
  void ConsoleBell(size_t count) override { tPlatform::ConsoleBell(count); }
  std::string LogFileLine(const std::string& line) override { return tPlatform::LogFileLine(line); }
  std::string InstalledConfiguration;  // "" for none
  std::string InstalledConfigurationFile() override { return InstalledConfiguration; }
  void SetConsoleStream(tStream stream) override { ConsoleStream = stream; }
  bool WriteStream(tStream stream, const char* data, size_t size) override {
    (stream == stError ? Error : Output).append(data, size);
    return true;
  }
  [[noreturn]] void Terminate(int exitCode) override { throw tTerminated{exitCode}; }
  uint32_t DriveMask() override;
  std::string DriveLabel(char letter) override;
  std::string DriveFileSystem(char letter) override;
  bool DriveSpaceBasic(char letter, int64_t& total, int64_t& free) override;
  bool HasExtendedSpaceQuery() override { return ExtendedQuery; }
  bool DriveSpaceExtended(char letter, int64_t& total, int64_t& freeToCaller) override;
  // Substituted drives follow the Win32 rule, so that ExtendedQuery matters.
  bool DriveSpace(char letter, int64_t& total, int64_t& free) override {
    return DriveSpaceByFat32Rule(*this, letter, total, free);
  }

 private:
  const tTestDrive* Find(char letter) const;
};

// Installs a fresh tTestPlatform and fresh state of every subsystem for the
// life of a test; restores the Win32 build constants.
class tTestEnvironment {
 public:
  tTestEnvironment();
  ~tTestEnvironment();
  tTestPlatform Host;
};

// Resets the process-wide state of every subsystem.
void ResetAllState();

// Seconds since 1970 of a date-time in UTC, or in the local time zone.
long long UtcTime(int year, int month, int day, int hour, int minute, int second);
long long LocalTime(int year, int month, int day, int hour, int minute, int second);
// Sets a file's modification (and access) time; false when that fails.
bool SetFileTime(const std::string& path, long long unixTime);

// A fresh temporary directory, removed with its contents at the end.
class tTempDir {
 public:
  tTempDir();
  ~tTempDir();
  const std::string& Path() const { return Dir; }  // ends without "/"
  std::string operator/(const std::string& name) const { return Dir + "/" + name; }
  void Write(const std::string& name, const std::string& bytes) const;  // creates parents
  std::string Read(const std::string& name) const;
  void MakeDir(const std::string& name) const;
 private:
  std::string Dir;
};
