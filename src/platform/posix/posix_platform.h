// The POSIX host layer: gives the common logic the Win32 behaviour it relies
// on (case-insensitive names, "\" as a delimiter, drive letters, DOS stamps).
// Its operations are carried out in posix_entries.cpp (listings, opening,
// removing, reads expected), posix_store.cpp (renames, temporary files),
// posix_links.cpp (ResolveEntry), host_paths.cpp (HostPath),
// posix_system.cpp (clock, drives, memory, environment, program path) and
// posix_console.cpp (console, standard streams, exit), with the help of
// posix_file (open files), directory_names (remembered listings),
// entry_facts (an entry's facts, on a few threads for a long listing),
// parallel_reads (files and directories read ahead), helper_threads (how
// many threads), dos_stamp, mount_table (drives), wildcard_match,
// terminal_text and zone_mark.
#pragma once

#include <ctime>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/platform.h"
#include "platform/posix/directory_names.h"
#include "platform/posix/dos_stamp.h"
#include "platform/posix/parallel_reads.h"
#include "platform/posix/zone_mark.h"

class tPosixPlatform : public tPlatform {
 public:
  tPosixPlatform() = default;
  tPosixPlatform(const tPosixPlatform&) = delete;
  tPosixPlatform& operator=(const tPosixPlatform&) = delete;
  ~tPosixPlatform() override;

  char Delimiter() const override { return '/'; }
  tListStatus ListEntries(const std::string& pattern,
                          std::vector<tFoundEntry>& entries) override;
  std::unique_ptr<tFile> OpenFile(const std::string& path,
                                  tOpenMode mode) override;
  void ExpectReads(const std::string& dir, const std::vector<tExpectedEntry>& entries) override;
  void EndExpectedReads() override;
  bool MayReadAhead(size_t count) override;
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
  uint32_t DriveMask() override;
  std::string DriveLabel(char letter) override;
  std::string DriveFileSystem(char letter) override;
  bool DriveSpaceBasic(char letter, int64_t& total, int64_t& free) override;
  bool HasExtendedSpaceQuery() override { return false; }
  bool DriveSpaceExtended(char letter, int64_t& total,
                          int64_t& freeToCaller) override;
  // Without the extended query the basic one is all there is.
  bool DriveSpace(char letter, int64_t& total, int64_t& free) override {
    return DriveSpaceBasic(letter, total, free);
  }
  uint32_t AvailableMemory() override;
  bool EnvironmentValue(const std::string& name, std::string& value) override;
  std::string ExecutablePath() override;
  std::string InstalledConfigurationFile() override;
  void ConsoleWrite(const char* data, size_t size) override;
  void ConsoleSetAttribute(uint8_t attribute) override;
  void ConsoleEndLine() override;
  void ConsoleWarning(bool warning) override;
  void ConsoleBell(size_t count) override;
  std::string LogFileLine(const std::string& line) override;
  void SetConsoleStream(tStream stream) override;
  bool WriteStream(tStream stream, const char* data, size_t size) override;
  [[noreturn]] void Terminate(int exitCode) override;

  // The host path of a logic path: "\" becomes "/", a leading drive "X:"
  // becomes its mount point, and each component that does not exist with
  // its exact spelling is matched without regard to ASCII case.
  std::string HostPath(const std::string& path);
  // The listings read, for matching names without regard to case.
  tDirectoryNames& DirectoryNames() { return Names; }

 private:
  // "\" as "/" and a drive as its mount point, nothing looked up.
  std::string ConvertedPath(const std::string& path);
  // The same into p, whose room is used again.
  void ConvertPath(const std::string& path, std::string& p);
  // True when ConvertedPath(path) is path itself.
  static bool NeedsNoConversion(const std::string& path);
  // The host path to read path by; retry is set when a failure with it
  // must be retried with HostPath.
  std::string ReadingPath(const std::string& path, bool& retry);
  std::unique_ptr<tFile> OpenForReading(const std::string& path);
  std::string OpenedPath;  // OpenForReading's host path, its room kept
  // Adds the entry of name with those facts, made in place.
  void AddEntry(std::vector<tFoundEntry>& entries, const std::string& name, const tEntryFacts& info);
  void RememberListing(const std::string& logicDir, const std::string& key, const timespec& modified,
                       std::vector<std::string>&& names);
  tListStatus ListedAhead(const std::string& logicDir, const std::string& key, const std::string& mask,
                          tListedAhead& listed, std::vector<tFoundEntry>& entries);
  tListStatus ListOneEntry(const std::string& pattern, std::vector<tFoundEntry>& entries);
  static tListStatus CompleteListing(const std::vector<tEntryFacts>& facts);
  void RemoveLeftovers(const std::string& directory, long long now);
  // The last directories listed stay open, so that the files found in them
  // are opened relative to them instead of by their whole path.
  void KeepDirectory(const std::string& hostDir, void* stream);
  int KeptDirectory(std::string_view hostDir);
  int KeptParentOf(const std::string& host, size_t& nameStart);
  int OpenForReadingAt(const std::string& host, int flags);
  template <class tAttempt>
  int TrySpellings(const std::string& path, const std::string& exact, std::string* tried,
                   tAttempt attempt);
  // A DIR stream of host, relative to its parent when that is kept open.
  void* OpenDirectoryAt(const std::string& host);
  struct tKeptDirectory {
    std::string HostDir;
    void* Stream = nullptr;  // the DIR of the listing
    unsigned long long Listed = 0;  // when it was listed last
    unsigned long Opened = 0;       // files opened in it
  };
  tKeptDirectory Kept[4];
  unsigned long long Listings = 0;

  // O_NOFOLLOW, and the entry opened must be the one that lstat sees and
  // that ResolveEntry saw last under that name.
  int OpenExisting(const std::string& host, int flags);
  struct tSeenEntry {
    std::string Host;
    unsigned long long Device = 0, Inode = 0;
  };
  tSeenEntry SeenExisting;  // what ResolveEntry's last Existing answer was

  int ConsoleFd = 1;  // standard output
  unsigned TemporaryCounter = 0;  // names of this run's temporary files
  // The last reading of the /proc memory figures: when (processor time,
  // microseconds), what it gave, and the process's peak size then; the
  // figure given last and the checks since the usage was asked for.
  struct {
    bool Measured = false;
    long long MeasuredAt = 0, Figure = 0, PeakThen = 0;
    uint32_t Last = 0;
    unsigned ChecksSinceUsage = 0;
  } Memory;
  // The local time given last, for the second and zone it was asked in.
  struct {
    long long Second = -1;
    tZoneMark Zone;
    tDateTime Local;
  } Clock;
  static tDateTime LocalTimeOf(const struct tm& local);
  tDosStamps Stamps;
  tDirectoryNames Names;
  // The files and directories the scan is about to read, read ahead beside
  // it while reads are expected; for each ExpectReads, whether it gave the
  // readers a batch.
  std::unique_ptr<tParallelReads> Reads;
  std::vector<bool> ExpectedBatches;
  // The files read with the listing taken ahead last, and its host path.
  std::string FilesListedIn;
  std::vector<tListedAhead::tFileRead> FilesWithListing;
  std::unique_ptr<tFile> ReadWithListing(const std::string& host);
  // Standard output and standard error as the console uses them: whether
  // each is a terminal (-1 not yet asked) and the colour it was told last.
  struct tConsoleStream {
    int Fd;
    int Terminal = -1;
    uint8_t Shown = 0x07;
  };
  tConsoleStream Streams[2] = {{1}, {2}};
  bool InWarning = false;
  uint8_t Attribute = 0x07;  // the colour of the text that follows
  tConsoleStream& ConsoleTarget();
  void ShowOn(tConsoleStream& stream, const std::string& bytes);
};
