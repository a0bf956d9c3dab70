// Directory listings, opening, removing and looking up entries on the POSIX
// host.
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>

#include "platform/posix/directory_names.h"
#include "platform/posix/dos_stamp.h"
#include "platform/posix/entry_facts.h"
#include "platform/posix/helper_threads.h"
#include "platform/posix/last_slash.h"
#include "platform/posix/last_failure.h"
#include "platform/posix/posix_file.h"
#include "platform/posix/posix_platform.h"
#include "platform/posix/wildcard_match.h"


// attempt (0 or more on success, -1 with errno on failure) under the exact
// spelling first; when that names nothing, under the spelling that the
// remembered listings give, then under the one the directories give now.
// tried, when given, receives the spelling of the last attempt.
template <class tAttempt>
int tPosixPlatform::TrySpellings(const std::string& path, const std::string& exact,
                                 std::string* tried, tAttempt attempt) {
  if (tried) *tried = exact;
  int result = attempt(exact);
  if (result >= 0 || (errno != ENOENT && errno != ENOTDIR)) return result;
  bool retry = false;
  const std::string remembered = ReadingPath(path, retry);
  const std::string* last = &exact;
  if (remembered != exact) {
    last = &remembered;
    if (tried) *tried = remembered;
    result = attempt(remembered);
  }
  if (result >= 0 || !retry || (errno != ENOENT && errno != ENOTDIR)) return result;
  const std::string resolved = HostPath(path);
  if (resolved == *last || resolved == exact) return result;
  if (tried) *tried = resolved;
  return attempt(resolved);
}

// A mask without wildcards names one entry: it is looked up directly
// instead of reading the whole directory.
tListStatus tPosixPlatform::ListOneEntry(const std::string& pattern, std::vector<tFoundEntry>& entries) {
  struct stat info;
  std::string full;
  const int failed = TrySpellings(pattern, ConvertedPath(pattern), &full,
                                  [&info](const std::string& host) { return stat(host.c_str(), &info); });
  if (failed != 0) {
    const size_t slash = full.find_last_of('/');
    const std::string dir = slash == std::string::npos ? "." : full.substr(0, slash + 1);
    struct stat dirInfo;
    return stat(dir.c_str(), &dirInfo) == 0 && S_ISDIR(dirInfo.st_mode) ? tListStatus::Ok
                                                                          : tListStatus::PathMissing;
  }
  const size_t slash = full.find_last_of('/');
  tFoundEntry entry;
  entry.Name = slash == std::string::npos ? full : full.substr(slash + 1);
  if (entry.Name.empty() || entry.Name == "." || entry.Name == "..") return tListStatus::Ok;
  entry.Attr = AttributesOfMode(entry.Name, info.st_mode);
  entry.Size = S_ISDIR(info.st_mode) ? 0 : static_cast<int64_t>(info.st_size);
  entry.Stamp = Stamps.Of(static_cast<long long>(info.st_mtime));
  entries.push_back(std::move(entry));
  return tListStatus::Ok;
}

// Every name read is remembered for case-insensitive lookups; each entry
// that matches is looked up once, relative to the open directory.
tListStatus tPosixPlatform::ListEntries(const std::string& pattern,
                                        std::vector<tFoundEntry>& entries) {
  entries.clear();
  size_t cut = pattern.size();
  while (cut > 0 && pattern[cut - 1] != '/' && pattern[cut - 1] != '\\') --cut;
  const std::string mask = pattern.substr(cut);
  if (!mask.empty() && mask.find_first_of("*?") == std::string::npos) return ListOneEntry(pattern, entries);
  const std::string logicDir = cut == 0 ? "." : pattern.substr(0, cut);
  bool retry = false;
  std::string dir = ReadingPath(logicDir, retry);
  if (dir.empty()) dir = "/";
  if (Reads) {
    std::string key = dir;
    while (key.size() > 1 && key.back() == '/') key.pop_back();
    tReadResult ahead = Reads->Take(key, true);
    if (ahead.Kind == tReadResult::Read) return ListedAhead(logicDir, key, mask, ahead.Listed, entries);
    if (ahead.Kind == tReadResult::Failed) {
      NoteFailure(ahead.Error);
      return tListStatus::Failed;
    }
  }
  DIR* d = static_cast<DIR*>(OpenDirectoryAt(dir));
  int error = errno;
  if (!d && retry && (error == ENOENT || error == ENOTDIR)) {
    std::string resolved = HostPath(logicDir);
    if (resolved.empty()) resolved = "/";
    if (resolved != dir) {
      dir = resolved;
      d = opendir(dir.c_str());
      error = errno;
    }
  }
  if (!d) {
    NoteFailure(error);
    return error == ENOENT || error == ENOTDIR ? tListStatus::PathMissing : tListStatus::Failed;
  }
  const int fd = dirfd(d);
  struct stat dirInfo;
  if (fstat(fd, &dirInfo) != 0) {
    NoteFailure(errno);
    closedir(d);
    return tListStatus::Failed;
  }
  // The scan lists with "*.*": no name is matched against it.
  const bool all = mask == "*.*" || mask == "*";
  std::vector<std::string> names;
  std::vector<uint32_t> matching;  // places in names
  std::vector<tEntryFacts> facts;
  const int readError =
      ListEntriesAt(d, [&mask, all](const std::string& name) { return all || WildcardMatch(mask, name); }, names,
                    matching, facts);
  entries.reserve(matching.size());
  // Links are followed; a link to nothing has no size or time to give.
  for (size_t i = 0; i < matching.size(); ++i)
    if (facts[i].Found) AddEntry(entries, names[matching[i]], facts[i]);
  std::string key = dir;
  while (key.size() > 1 && key.back() == '/') key.pop_back();
  KeepDirectory(key, d);
  RememberListing(logicDir, key, dirInfo.st_mtim, std::move(names));
  if (readError != 0) {
    NoteFailure(readError);
    return tListStatus::Failed;
  }
  return CompleteListing(facts);
}

// A listing whose entries could not all be looked up (a directory that may
// be read but not entered) is incomplete; a name that vanished or is a
// broken link is simply not there.
tListStatus tPosixPlatform::CompleteListing(const std::vector<tEntryFacts>& facts) {
  for (const tEntryFacts& f : facts)
    if (!f.Found && f.Error != 0 && f.Error != ENOENT && f.Error != ENOTDIR) {
      NoteFailure(f.Error);
      return tListStatus::Failed;
    }
  return tListStatus::Ok;
}

void tPosixPlatform::AddEntry(std::vector<tFoundEntry>& entries, const std::string& name,
                              const tEntryFacts& info) {
  tFoundEntry& entry = entries.emplace_back();
  entry.Attr = AttributesOfMode(name, info.Mode);
  entry.Size = S_ISDIR(info.Mode) ? 0 : info.Size;
  entry.Stamp = Stamps.Of(info.Modified);
  entry.Name = name;
}

// Every name read is remembered for case-insensitive lookups, under the
// host path key and the spelling the logic gave.
void tPosixPlatform::RememberListing(const std::string& logicDir, const std::string& key,
                                     const timespec& modified, std::vector<std::string>&& names) {
  Names.RememberDirectory(key, modified, std::move(names));
  std::string spelling = ConvertedPath(logicDir);
  while (spelling.size() > 1 && spelling.back() == '/') spelling.pop_back();
  Names.RememberDirectoryAlias(spelling, key);
}

tPosixPlatform::~tPosixPlatform() {
  for (tKeptDirectory& kept : Kept)
    if (kept.Stream) closedir(static_cast<DIR*>(kept.Stream));
}

// The one that the fewest files were opened in makes room, so that an
// outbound stays open while the point directories in it come and go.
void tPosixPlatform::KeepDirectory(const std::string& hostDir, void* stream) {
  tKeptDirectory* slot = &Kept[0];
  for (tKeptDirectory& kept : Kept) {
    if (kept.Stream && kept.HostDir == hostDir) {
      slot = &kept;
      break;
    }
    if (!kept.Stream || (slot->Stream && (kept.Opened < slot->Opened ||
                                          (kept.Opened == slot->Opened && kept.Listed < slot->Listed))))
      slot = &kept;
  }
  if (slot->Stream) closedir(static_cast<DIR*>(slot->Stream));
  if (slot->HostDir != hostDir) slot->Opened = 0;
  slot->HostDir = hostDir;
  slot->Stream = stream;
  slot->Listed = ++Listings;
}

int tPosixPlatform::KeptDirectory(std::string_view hostDir) {
  for (tKeptDirectory& kept : Kept) {
    if (kept.Stream && kept.HostDir == hostDir) {
      ++kept.Opened;
      return dirfd(static_cast<DIR*>(kept.Stream));
    }
  }
  return -1;
}

// The kept directory that holds host (a path without a trailing "/") or
// its directory, -1 when none does; the rest of host starts at nameStart.
// A file of a point directory listed by a reader is opened relative to the
// outbound, so that the system walks two components instead of the whole
// path.
int tPosixPlatform::KeptParentOf(const std::string& host, size_t& nameStart) {
  size_t slash = LastSlashBefore(host, host.size());
  if (slash == std::string::npos || slash == 0 || slash + 1 >= host.size()) return -1;
  for (int up = 0; up < 2; ++up) {
    const int dirFd = KeptDirectory(std::string_view(host).substr(0, slash));
    if (dirFd >= 0) {
      nameStart = slash + 1;
      return dirFd;
    }
    slash = LastSlashBefore(host, slash);
    if (slash == std::string::npos || slash == 0) break;
  }
  return -1;
}

// A point directory of the outbound is opened relative to the outbound.
void* tPosixPlatform::OpenDirectoryAt(const std::string& host) {
  std::string trimmed = host;
  while (trimmed.size() > 1 && trimmed.back() == '/') trimmed.pop_back();
  size_t nameStart = 0;
  const int dirFd = KeptParentOf(trimmed, nameStart);
  if (dirFd < 0) return opendir(host.c_str());
  const int fd = ::openat(dirFd, trimmed.c_str() + nameStart, O_RDONLY | O_DIRECTORY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return nullptr;
  DIR* d = fdopendir(fd);
  if (!d) {
    const int error = errno;
    ::close(fd);
    errno = error;
  }
  return d;
}

// Relative to the file's directory when that directory is kept open.
int tPosixPlatform::OpenForReadingAt(const std::string& host, int flags) {
  size_t nameStart = 0;
  const int dirFd = KeptParentOf(host, nameStart);
  return dirFd >= 0 ? ::openat(dirFd, host.c_str() + nameStart, flags) : ::open(host.c_str(), flags);
}

namespace {

constexpr size_t FewestEntries = tParallelReads::FewestEntries;
constexpr unsigned MostReaders = 6;
// Readers waiting on the disk cost little processor time: more of them are
// started then, up to one for each thread that may run besides the scan's
// own (never more threads than usable processors), and no more than this,
// which keeps the bytes they may hold beyond MostHeld small.
constexpr unsigned MostReadersOnDisk = 48;
// The bytes read ahead and not yet used, about.
constexpr size_t MostHeld = 4u << 20;

// A name without a delimiter or drive; a plain loop, since find_first_of
// calls memchr for each letter.
bool IsPlainName(const std::string& name) {
  for (char c : name)
    if (c == '/' || c == '\\' || c == ':') return false;
  return true;
}

}  // namespace

// The entries are read ahead under their exact spelling in the directory
// that dir names on the host; an entry asked for by another path is opened
// or listed then.
void tPosixPlatform::ExpectReads(const std::string& dir, const std::vector<tExpectedEntry>& entries) {
  ExpectedBatches.push_back(false);
  if (entries.size() < FewestEntries || dir.empty()) return;
  // Names without delimiters or drives all lie in the directory of the first.
  for (const tExpectedEntry& entry : entries)
    if (entry.Name.empty() || !IsPlainName(entry.Name)) return;
  if (!Reads) {
    const unsigned allowed = UsableThreads() - 1;
    const unsigned readers = allowed < MostReaders ? allowed : MostReaders;
    if (readers == 0) return;
    const unsigned onDisk = allowed < MostReadersOnDisk ? allowed : MostReadersOnDisk;
    Reads = std::make_unique<tParallelReads>(readers, MostHeld, onDisk);
  }
  const std::string& firstName = entries.front().Name;
  const std::string first = Names.AliasedPath(ConvertedPath(dir + firstName));
  const size_t slash = first.rfind('/');
  if (slash == std::string::npos || first.compare(slash + 1, std::string::npos, firstName) != 0) return;
  Reads->Push(first.substr(0, slash + 1), entries);
  ExpectedBatches.back() = true;
}

bool tPosixPlatform::MayReadAhead(size_t count) {
  return count >= FewestEntries && (Reads || UsableThreads() > 1);
}

void tPosixPlatform::EndExpectedReads() {
  if (ExpectedBatches.empty()) return;
  if (ExpectedBatches.back() && Reads) Reads->Pop();
  ExpectedBatches.pop_back();
  if (!ExpectedBatches.empty()) return;
  Reads.reset();
  FilesWithListing.clear();
}

// A listing read ahead becomes the listing, as ListEntries would make it
// from the same names and facts.
tListStatus tPosixPlatform::ListedAhead(const std::string& logicDir, const std::string& key,
                                        const std::string& mask, tListedAhead& listed,
                                        std::vector<tFoundEntry>& entries) {
  for (size_t i = 0; i < listed.Names.size(); ++i)
    if (listed.Facts[i].Found && WildcardMatch(mask, listed.Names[i]))
      AddEntry(entries, listed.Names[i], listed.Facts[i]);
  RememberListing(logicDir, key, listed.Modified, std::move(listed.Names));
  FilesListedIn = key;
  FilesWithListing = std::move(listed.Files);
  return CompleteListing(listed.Facts);
}

// A file read with the listing taken ahead last, taken once.
std::unique_ptr<tFile> tPosixPlatform::ReadWithListing(const std::string& host) {
  const size_t dir = FilesListedIn.size();
  if (FilesWithListing.empty() || host.size() <= dir + 1 || host[dir] != '/' ||
      host.compare(0, dir, FilesListedIn) != 0)
    return nullptr;
  for (auto file = FilesWithListing.begin(); file != FilesWithListing.end(); ++file) {
    if (host.compare(dir + 1, std::string::npos, file->Name) != 0) continue;
    std::unique_ptr<tFile> read = BytesFileOf(std::move(file->Bytes), file->Error);
    FilesWithListing.erase(file);
    return read;
  }
  return nullptr;
}

// Non-blocking, so that a FIFO named by outside input cannot hang the run;
// only regular files are read, which ignore O_NONBLOCK, so the flag stays.
std::unique_ptr<tFile> tPosixPlatform::OpenForReading(const std::string& path) {
  const int flags = O_RDONLY | O_NONBLOCK | O_CLOEXEC;
  // The exact spelling is what the scan opens, as listed, in a directory
  // that may have been listed under another spelling.
  // Mostly that is the path as given, with no copy made.
  const bool asGiven = !Names.HasAliases() && NeedsNoConversion(path);
  if (!asGiven) {
    ConvertPath(path, OpenedPath);
    Names.AliasPath(OpenedPath);
  }
  const std::string& exact = asGiven ? path : OpenedPath;
  if (Reads) {
    tReadResult ahead = Reads->Take(exact, false);
    if (ahead.Kind == tReadResult::Read) return BytesFileOf(std::move(ahead.Bytes), ahead.Error);
    if (ahead.Kind == tReadResult::Failed) {
      NoteFailure(ahead.Error);
      return nullptr;
    }
  }
  if (std::unique_ptr<tFile> read = ReadWithListing(exact)) return read;
  const int fd = TrySpellings(path, exact, nullptr,
                              [this](const std::string& spelling) { return OpenForReadingAt(spelling, flags); });
  if (fd < 0) {
    NoteFailure(errno);
    return nullptr;
  }
  struct stat info;
  if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    // Only regular files are read: anything else counts as not there.
    NoteFailure(ENOENT);
    ::close(fd);
    return nullptr;
  }
  return PosixFileOf(fd, false, static_cast<int64_t>(info.st_size));
}

std::unique_ptr<tFile> tPosixPlatform::OpenFile(const std::string& path, tOpenMode mode) {
  if (path.empty()) return nullptr;
  if (mode == tOpenMode::Read) return OpenForReading(path);
  const std::string host = HostPath(path);
  // Non-blocking while opening so that a FIFO cannot hang the run: a FIFO
  // is never read, and one written as it is must have a reader already.
  int flags = O_CLOEXEC | O_NONBLOCK;
  switch (mode) {
    case tOpenMode::Read: break;  // OpenForReading
    case tOpenMode::Create: flags |= O_WRONLY | O_CREAT | O_TRUNC | O_APPEND | O_NOFOLLOW; break;
    case tOpenMode::Append: flags |= O_WRONLY | O_CREAT | O_APPEND | O_NOFOLLOW; break;
    case tOpenMode::CreateNew: flags |= O_WRONLY | O_CREAT | O_EXCL; break;
    case tOpenMode::Existing: flags |= O_WRONLY | O_APPEND | O_NOCTTY; break;
  }
  const int fd = mode == tOpenMode::Existing ? OpenExisting(host, flags) : ::open(host.c_str(), flags, 0666);
  if (fd < 0) {
    NoteFailure(errno);
    return nullptr;
  }
  struct stat info;
  const bool usable = fstat(fd, &info) == 0 &&
                      (mode == tOpenMode::Existing ? !S_ISDIR(info.st_mode) : S_ISREG(info.st_mode));
  if (!usable) {
    NoteFailure(S_ISDIR(info.st_mode) ? EISDIR : EINVAL);
    ::close(fd);
    return nullptr;
  }
  fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  return PosixFileOf(fd, mode != tOpenMode::Read && S_ISREG(info.st_mode));
}

bool tPosixPlatform::RemoveEntry(const std::string& path) {
  return ::unlink(HostPath(path).c_str()) == 0;
}

bool tPosixPlatform::EntryExists(const std::string& path) {
  struct stat info;
  return lstat(HostPath(path).c_str(), &info) == 0;
}
