// The operations that the common logic needs from the operating system.
// One implementation per host system: posix/ (tPosixPlatform, under both
// native programs) and win32/api/ (the Windows program); os2/ and win32/
// outside api/ hold only build constants and rules every build can test.
// Tests substitute their own. The common logic reaches the system only
// through Platform().
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// Attribute bits of a listed entry.
enum : uint8_t {
  faReadOnly = 0x01,
  faHidden = 0x02,
  faSysFile = 0x04,
  faVolumeId = 0x08,
  faDirectory = 0x10,
  faArchive = 0x20,
  faAnyFile = 0x3F,
};

// One entry of a directory listing as the system reports it.
struct tFoundEntry {
  uint8_t Attr = 0;
  uint32_t Stamp = 0;  // DOS-style local date-time: date word high, time word low
  int64_t Size = 0;
  std::string Name;    // without a path
};

enum class tListStatus {
  Ok,           // the listing is complete (it may hold no entry)
  PathMissing,  // the directory part of the pattern does not exist
  Failed,       // the directory exists but could not be read
};

struct tDateTime {
  uint16_t Year = 0, Month = 0, Day = 0;
  uint16_t Hour = 0, Minute = 0, Second = 0;
  uint16_t DayOfWeek = 0;  // 0 Sunday .. 6 Saturday
};

// Every writing mode but Existing opens regular files only and never follows
// a symbolic link in the last component of the name (ResolveEntry gives the
// name a link leads to). Writes always go to the end of the file, so that
// writers sharing one file never overwrite each other's bytes.
enum class tOpenMode {
  Read,       // existing regular file, for reading
  Create,     // create, or empty an existing file
  Append,     // writing at the end; created (never emptied) when missing
  CreateNew,  // create; fails when the name exists already
  Existing,   // an existing entry that is neither a directory nor renamed
              // over (a device, a FIFO, standard output), written as it is;
              // fails at once for a FIFO that no one reads, and when the
              // entry is no longer the one that ResolveEntry saw
};

// What a name stands for once symbolic links are followed.
enum class tEntryKind {
  Missing,    // nothing yet: a file may be created under the resolved name
  File,       // a regular file
  Directory,
  Existing,   // anything else: written in place with tOpenMode::Existing
  Untrusted,  // a symbolic link that is not followed (see ResolveEntry)
};

// An entry of a listed directory that the scan is about to use.
struct tExpectedEntry {
  std::string Name;
  bool Directory = false;  // listed; else read whole
};

// Why a platform call failed, as the system tells it.
struct tFailure {
  bool Missing = false;  // nothing to read is there: the name is gone, or
                         // is not a regular file
  std::string Reason;    // the system's own words ("Permission denied")
};

// An open file. Bytes go in and out exactly as given.
class tFile {
 public:
  virtual ~tFile() = default;
  // Up to size bytes; the count read, 0 at the end, -1 on an error.
  virtual long Read(void* buffer, size_t size) = 0;
  virtual bool Write(const void* data, size_t size) = 0;
  virtual bool Flush() = 0;
  // True when every byte written reached the file.
  virtual bool Close() = 0;
};

// The process's standard streams.
enum tStream { stOutput, stError };

// A file under a name of its own, made to be renamed into place.
struct tTemporary {
  std::unique_ptr<tFile> File;  // null when none could be made
  std::string Name;
  bool Denied = false;          // the directory refuses new names to this user
};

class tPlatform {
 public:
  virtual ~tPlatform() = default;

  // The delimiter that the logic appends to paths ("/" or "\").
  virtual char Delimiter() const = 0;

  // Entries of a directory matching a wildcard mask, pattern = directory +
  // delimiter + mask, in the order the system enumerates them; "." and ".."
  // are never returned. Every entry is returned with its attributes; the
  // callers filter.
  virtual tListStatus ListEntries(const std::string& pattern,
                                  std::vector<tFoundEntry>& entries) = 0;

  virtual std::unique_ptr<tFile> OpenFile(const std::string& path,
                                          tOpenMode mode) = 0;
  // The longest path, in characters, by which the system finds an entry;
  // nothing is found by a longer one.
  virtual size_t LongestPath() const { return SIZE_MAX; }
  // The entries dir + entries[i].Name (dir ends in the delimiter) are
  // about to be used one after another in this order: a file opened for
  // reading and read whole, or a directory listed with the mask "*.*". A
  // platform may do that ahead: the file or listing then gives what it
  // held, or the failure met, at some moment between this call and its
  // use. Calls nest (a directory's entries expected while its parent's
  // are); EndExpectedReads ends the last one, and what has not been used of
  // it is not wanted.
  virtual void ExpectReads(const std::string& dir, const std::vector<tExpectedEntry>& entries) {
    (void)dir;
    (void)entries;
  }
  virtual void EndExpectedReads() {}
  // Moves from to to, and makes the new name durable. With replace false
  // it never replaces anything, on any file system, and fails when to
  // exists. With replace true a replaced file's permission bits carry over.
  virtual bool RenameEntry(const std::string& from, const std::string& to,
                           bool replace) = 0;
  // Creates a file in directory (empty, or ending in the delimiter) under
  // a name that belongs to this run alone; a name taken by someone else is
  // never a reason to fail. Leftovers of runs that are gone are removed.
  virtual tTemporary CreateTemporary(const std::string& directory) = 0;
  // The failure of this thread's last ListEntries that gave no complete
  // listing, OpenFile that gave no file, or tFile operation that failed,
  // asked at once after it.
  virtual tFailure LastFailure() { return {}; }
  // Follows symbolic links from path; resolved receives the name that the
  // last link leads to (path itself when it is no link). A link is followed
  // only when it belongs to the running user or to root; another is
  // Untrusted.
  virtual tEntryKind ResolveEntry(const std::string& path,
                                  std::string& resolved) = 0;
  virtual bool RemoveEntry(const std::string& path) = 0;
  virtual bool EntryExists(const std::string& path) = 0;

  virtual tDateTime LocalNow() = 0;
  // Minutes east of UTC of the local time that LocalNow gives now.
  virtual int UtcOffsetMinutes() = 0;
  // Seconds since 1 January 1970, 00:00 UTC.
  virtual int64_t UniversalSeconds() = 0;
  // A number that no other process running at the same time has (the
  // process id); processes started one after another get near numbers.
  virtual uint32_t ProcessNumber() = 0;
  // The time separator of the system's regional settings, for TimeText and
  // @TIME; ":" where the system has no such setting.
  virtual char TimeSeparator() const { return ':'; }

  // Bit n set when drive letter 'A' + n exists.
  virtual uint32_t DriveMask() = 0;
  // Empty when there is none or on failure.
  virtual std::string DriveLabel(char letter) = 0;
  // "Unknown" on failure.
  virtual std::string DriveFileSystem(char letter) = 0;
  // Byte counts of the basic query; false (and -1, -1) on failure.
  virtual bool DriveSpaceBasic(char letter, int64_t& total, int64_t& free) = 0;
  // Whether the extended free-space query is available on this system.
  virtual bool HasExtendedSpaceQuery() = 0;
  virtual bool DriveSpaceExtended(char letter, int64_t& total,
                                  int64_t& freeToCaller) = 0;
  // The size and free space that the drive fields show, by this system's
  // rule for which of the two queries to ask; false when the drive cannot
  // be queried.
  virtual bool DriveSpace(char letter, int64_t& total, int64_t& free) = 0;

  // Bytes of memory available to the process, capped at 32 bits.
  virtual uint32_t AvailableMemory() = 0;

  // False when the variable is not set.
  virtual bool EnvironmentValue(const std::string& name,
                                std::string& value) = 0;

  // Full path of the running executable.
  virtual std::string ExecutablePath() = 0;
  // The installation's configuration file, read when there is none beside
  // the executable; "" where the system has no such place.
  virtual std::string InstalledConfigurationFile() { return ""; }

  // Console: bytes are shown in the current attribute (low nibble
  // foreground, bits 4 to 6 background).
  virtual void ConsoleWrite(const char* data, size_t size) = 0;
  virtual void ConsoleSetAttribute(uint8_t attribute) = 0;
  // Ends a console line.
  virtual void ConsoleEndLine() { ConsoleWrite("\r\n", 2); }
  // The console lines written from ConsoleWarning(true) to
  // ConsoleWarning(false) are warnings (the warning prefix begins them).
  virtual void ConsoleWarning(bool warning) { (void)warning; }
  // The program's own BEL characters, count of them.
  virtual void ConsoleBell(size_t count) {
    for (size_t i = 0; i < count; ++i) ConsoleWrite("\a", 1);
  }
  // One line of the log file (its text without a line end) as the bytes
  // that the file gets, line end included.
  virtual std::string LogFileLine(const std::string& line) { return line + "\r\n"; }
  // The console is standard output unless a dry run moves it to standard
  // error, where it stays for the rest of the process.
  virtual void SetConsoleStream(tStream stream) = 0;
  // Bytes to a standard stream as they are, never translated or coloured
  // (the command line's texts, a dry run's report); false when not all of
  // them went out.
  virtual bool WriteStream(tStream stream, const char* data, size_t size) = 0;

  [[noreturn]] virtual void Terminate(int exitCode) = 0;
};

// The platform in use. The program's entry point sets it; tests set their own.
tPlatform& Platform();
void SetPlatform(tPlatform* platform);
