// Files read whole and directories listed on a few threads ahead of the one
// thread that uses them: opening and reading a flow file or listing a point
// directory costs the system microseconds, and a hub's outbound holds tens
// of thousands of them. The threads only make system calls; what the
// results mean is left to the thread that takes them.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <ctime>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/posix/entry_facts.h"
#include "platform/posix/helper_threads.h"

// A directory as listed: every name in enumeration order, the facts of
// each, and when the directory was modified then.
struct tListedAhead {
  timespec Modified{};
  std::vector<std::string> Names;
  std::vector<tEntryFacts> Facts;
  // The few files of the directory read with it (ListDirectoryAt).
  struct tFileRead {
    std::string Name;
    std::string Bytes;
    int Error = 0;  // of a read that failed after Bytes
  };
  std::vector<tFileRead> Files;
};

// What an entry gave.
struct tReadResult {
  enum tKind {
    NotRead,  // left to the caller: not come to, not there under this name,
              // not a regular file, too large, or listed only in part
    Read,     // Bytes (or Listed) hold it; Error, when set, is the errno of
              // a read that failed after Bytes
    Failed,   // could not be opened: Error is the errno
  };
  tKind Kind = NotRead;
  int Error = 0;
  std::string Bytes;
  tListedAhead Listed;
};

class tParallelReads {
 public:
  // threads readers, holding no more than heldBound bytes of results not
  // yet taken in all batches together, and MostBeyondBound (of the readers
  // there are) more while the readers finish the entries they claimed.
  // Readers that wait on the disk cost no processor time, and more of them
  // keep more reads in flight: while they do, readers are added, up to
  // mostThreads (threads when less).
  tParallelReads(unsigned threads, size_t heldBound, unsigned mostThreads = 0);
  ~tParallelReads();
  tParallelReads(const tParallelReads&) = delete;
  tParallelReads& operator=(const tParallelReads&) = delete;

  // A batch: the entries (single components) of the directory hostDir
  // (ending in "/"), taken in this order. Batches nest: the readers serve
  // the last one pushed first.
  void Push(std::string hostDir, const std::vector<tExpectedEntry>& entries);
  // Ends the last batch pushed; what it read and nobody took is dropped.
  void Pop();

  // The result for hostPath (file) or hostPath without a trailing "/"
  // (directory) of a batch: the entries before it are no longer wanted, and
  // while there are readers it is waited for until one has read it (the
  // caller makes no system call for it). NotRead for a path that is no
  // entry of a batch, or one passed over already.
  tReadResult Take(std::string_view hostPath, bool directory);

  // A file larger than this is left to the caller.
  static constexpr size_t LargestFile = 65536;
  // Fewer entries than this are not worth a batch.
  static constexpr size_t FewestEntries = 16;
  // The most bytes that may be held beyond heldBound: each reader finishes
  // the run of entries it has claimed.
  static size_t MostBeyondBound(unsigned threads);
  // The bytes of the results read and not yet taken.
  size_t HeldBytes();
  // The readers asked for so far, those added while waiting on the disk
  // included.
  unsigned ReaderCount();

 private:
  struct tBatch;
  void Work();
  // The batch a reader may claim entries of now, null when none.
  tBatch* Claimable(bool waking);
  void Drop(tBatch& batch, size_t place);
  // Under the lock, after a run of reads that waited on the disk: one reader
  // more when none is idle and there is more to read.
  void AddReaderIfWaiting();
  tReadResult TakeFrom(tBatch& batch, size_t place, std::unique_lock<std::mutex>& hold);
  // The result of a done (or gone) entry, which no reader touches again.
  tReadResult Taken(tBatch& batch, size_t place);

  const size_t HeldBound;
  std::mutex Lock;
  std::condition_variable ForReaders;  // work to claim, or stopping
  std::condition_variable ForTaker;    // an entry waited for is read
  std::vector<std::shared_ptr<tBatch>> Batches;
  std::atomic<size_t> Held{0};  // changed by the taker without the lock
  std::atomic<unsigned> IdleReaders{0};  // looked at by the taker without the lock
  bool Stopping = false;
  const unsigned MostThreads;
  unsigned Started = 0;              // the readers, those added included
  // How far the readers may run ahead of the taker, in entries; set under
  // the lock, looked at by the taker without it.
  std::atomic<size_t> Ahead;
  std::vector<std::thread> Added;    // joined when stopping
  tHelperGroup Readers;  // last: started once the rest is made
};

// Reads the regular file name of dirFd whole, as a read of the file opened
// by the scan would, into result: NotRead for anything but a regular file of
// at most limit bytes (and one that grows past it while it is read).
tReadResult ReadWholeFileAt(int dirFd, const std::string& name, size_t limit);
// Lists the directory name of dirFd with the facts of each entry. When
// kinds (upper-case extensions) is given, the regular files of the
// directory whose extension is one of them are read too, as
// ReadWholeFileAt reads them, if they are fewer than
// tParallelReads::FewestEntries and hold no more than LargestFile bytes in
// all: a point directory's few flow files, which the scan would otherwise
// open one by one on its own thread.
tReadResult ListDirectoryAt(int dirFd, const std::string& name, const std::vector<std::string>* kinds = nullptr);
// The upper-case extensions of the files (not directories) among entries.
std::vector<std::string> KindsOfFiles(const std::vector<tExpectedEntry>& entries);
