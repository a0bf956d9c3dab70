// Small files read and directories listed ahead on a few threads while the
// scan works through the entries before them: opening and reading a flow
// file or listing a point directory costs the system microseconds, and a
// hub's outbound holds tens of thousands of them.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <unordered_map>
#include <vector>

#include "platform/platform.h"
#include "platform/posix/entry_facts.h"

// A directory as listed ahead: every name in enumeration order, the facts
// of each, and when the directory was modified then.
struct tListedAhead {
  timespec Modified{};
  std::vector<std::string> Names;
  std::vector<tEntryFacts> Facts;
};

class tReadAhead {
 public:
  // Reads the files and lists the directories entries (single components)
  // of the open directory dirFd, which it owns and whose host path is
  // hostDir (ending in "/"), in order on threads threads, never more than a
  // window of them beyond the last one taken. In a directory, the files
  // that readsInside passes are read as well.
  tReadAhead(int dirFd, std::string hostDir, const std::vector<tExpectedEntry>& entries,
             tReadsInside readsInside, unsigned threads);
  ~tReadAhead();
  tReadAhead(const tReadAhead&) = delete;
  tReadAhead& operator=(const tReadAhead&) = delete;

  // The bytes of hostPath, once: false when it is not expected, has been
  // taken or passed over already, has not been come to yet, or could not
  // be read ahead as a whole regular file; the caller then opens it
  // itself. The files expected before it are no longer wanted. Only one
  // thread takes.
  bool Take(const std::string& hostPath, std::string& bytes);
  // The same for an expected directory (hostDir without a trailing "/"):
  // its files read ahead are then taken by Take until the next one.
  bool TakeListing(const std::string& hostDir, tListedAhead& listed);

  // A file larger than this is left to the caller.
  static constexpr size_t LargestFile = 65536;

 private:
  // An item goes from waiting to reading (by a reader) and then to read;
  // the taker moves a waiting or read item to left. Whoever moves it out of
  // waiting owns it; Bytes belongs to the reader until it is read, then to
  // the taker.
  enum tState : uint8_t { rsWaiting, rsReading, rsRead, rsLeft };
  struct tFileRead {
    std::string Name;
    std::string Bytes;
  };
  struct tItem {
    std::string Name;
    bool Directory = false;
    std::atomic<uint8_t> State{rsWaiting};
    std::string Bytes;     // of a file
    tListedAhead Listed;   // of a directory
    std::vector<tFileRead> Inside;
  };
  // Reads or lists item; false when it is left to the scan.
  bool Fetch(tItem& item, std::string& scratch);
  // Moves on to place and waits while it is being read: true when it has
  // been read, and it then belongs to the caller.
  bool Claim(size_t place);
  static size_t SizeOf(const tItem& item);
  void Work();
  bool WindowFull(size_t place) const;
  bool WindowRoomy(size_t place) const;
  void Release(size_t place);
  // The place of the expected file hostPath, Items.size() when none.
  size_t PlaceOf(const std::string& hostPath);

  const int DirFd;
  const std::string HostDir;
  const tReadsInside ReadsInside;
  // The directory taken last and the files read in it, for Take.
  std::string InsideDir;  // ending in "/"
  std::vector<tFileRead> Inside;
  std::unique_ptr<tItem[]> Items;
  const size_t Count;
  // By name, made only when a file is taken out of order.
  std::unordered_map<std::string_view, size_t> Places;
  std::atomic<size_t> Next{0};      // the next item a reader claims
  std::atomic<size_t> Consumed{0};  // the items before it are no longer wanted
  std::atomic<size_t> Buffered{0};  // bytes read and not yet taken
  std::atomic<bool> Stopping{false};
  // Readers wait here while the window is full.
  std::mutex Lock;
  std::condition_variable ForReaders;
  std::atomic<unsigned> ReadersWaiting{0};
  std::vector<std::thread> Threads;
};

// The threads that read ahead beside the scan: none on a single core.
unsigned ReadAheadThreadsFor(size_t count, unsigned cores);

// Reads the regular file name of dirFd whole, as a read from its start up
// to the size it had when opened would, through scratch: false for
// anything else, a file larger than limit, or an error.
bool ReadWholeFileAt(int dirFd, const std::string& name, size_t limit, std::string& scratch,
                     std::string& bytes);
