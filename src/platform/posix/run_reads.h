// Files and directories read ahead on the scan's own thread, when there are
// no helper threads: the entries expected are read in runs, back to back,
// so that the system calls of many flow files come together and the scan's
// work on them does not alternate with the system's on every file (each
// finding its caches cold after the other).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/posix/parallel_reads.h"

class tRunReads {
 public:
  tRunReads() = default;
  ~tRunReads();
  tRunReads(const tRunReads&) = delete;
  tRunReads& operator=(const tRunReads&) = delete;

  // As tParallelReads: a batch of the entries of hostDir (ending in "/"),
  // taken in this order; batches nest.
  void Push(std::string hostDir, const std::vector<tExpectedEntry>& entries);
  void Pop();

  // As tParallelReads::Take: the result of an entry of a batch, NotRead for
  // one that is no entry of a batch or was passed over. An entry past the
  // run read last starts a run there: it and the entries after it are
  // read now, up to MostInRun entries or about MostBytesInRun bytes.
  tReadResult Take(std::string_view hostPath, bool directory);

  static constexpr size_t MostInRun = 32;
  static constexpr size_t MostBytesInRun = 256u << 10;

 private:
  struct tBatch {
    std::string HostDir;
    std::vector<tExpectedEntry> Entries;
    std::vector<std::string> Kinds;  // of its files: read with its directories
    std::unordered_map<std::string_view, size_t> Places;  // made when first needed
    int DirFd = -1;  // opened when the first run is read
    size_t TakerAt = 0;  // the entries before it are no longer wanted
    size_t RunStart = 0;  // the run read last: Run[i] is entry RunStart + i
    std::vector<tReadResult> Run;
    size_t PlaceOf(std::string_view name);
  };
  void ReadRun(tBatch& batch, size_t place);
  std::vector<tBatch> Batches;
};
