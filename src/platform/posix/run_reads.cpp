/*
 * Serves expected entries from results that the calling thread reads in runs. Push adds a batch,
 * Take searches the batches from the innermost outwards, and ReadRun replaces a batch's run when
 * the entry asked for lies outside it. A batch's TakerAt only moves forward, so entries must be
 * asked for in their expected order.
 */
#include "platform/posix/run_reads.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

tRunReads::~tRunReads() {
  while (!Batches.empty()) Pop();
}

void tRunReads::Push(std::string hostDir, const std::vector<tExpectedEntry>& entries) {
  tBatch& batch = Batches.emplace_back();
  batch.HostDir = std::move(hostDir);
  batch.Entries = entries;
  batch.Kinds = KindsOfFiles(entries);
}

void tRunReads::Pop() {
  if (Batches.empty()) return;
  if (Batches.back().DirFd >= 0) ::close(Batches.back().DirFd);
  Batches.pop_back();
}

size_t tRunReads::tBatch::PlaceOf(std::string_view name) {
  if (TakerAt < Entries.size() && Entries[TakerAt].Name == name) return TakerAt;
  // Filled from the back, so that of two entries with the same name the earlier place is kept. The
  // keys are views of the names in Entries.
  if (Places.empty())
    for (size_t i = Entries.size(); i-- > 0;) Places[Entries[i].Name] = i;
  const auto found = Places.find(name);
  return found == Places.end() || found->second < TakerAt ? Entries.size() : found->second;
}

tReadResult tRunReads::Take(std::string_view hostPath, bool directory) {
  for (size_t b = Batches.size(); b-- > 0;) {
    tBatch& batch = Batches[b];
    const std::string& dir = batch.HostDir;
    if (hostPath.size() <= dir.size() || hostPath.compare(0, dir.size(), dir) != 0) continue;
    const std::string_view name = hostPath.substr(dir.size());
    if (name.find('/') != std::string_view::npos) continue;
    const size_t place = batch.PlaceOf(name);
    if (place == batch.Entries.size() || batch.Entries[place].Directory != directory) return tReadResult();
    // Moved on before anything is read, so a result that is moved out below is not asked for
    // again.
    batch.TakerAt = place + 1;
    if (place < batch.RunStart || place >= batch.RunStart + batch.Run.size()) ReadRun(batch, place);
    if (place >= batch.RunStart + batch.Run.size()) return tReadResult();
    return std::move(batch.Run[place - batch.RunStart]);
  }
  return tReadResult();
}

// The directory is opened by its host path, as the readers open it; when it
// cannot be, every entry is left to the caller.
void tRunReads::ReadRun(tBatch& batch, size_t place) {
  batch.Run.clear();
  batch.RunStart = place;
  if (batch.DirFd < 0) batch.DirFd = ::open(batch.HostDir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (batch.DirFd < 0) {
    batch.RunStart = batch.Entries.size();
    return;
  }
  size_t bytes = 0;
  // The byte limit is tested before each entry, so the last one read may overshoot it. With 100
  // small entries and place 40, entries 40 to 71 are read and 72 starts the next run.
  for (size_t i = place; i < batch.Entries.size() && i - place < MostInRun && bytes < MostBytesInRun; ++i) {
    const tExpectedEntry& entry = batch.Entries[i];
    tReadResult& result = batch.Run.emplace_back(
        entry.Directory ? ListDirectoryAt(batch.DirFd, entry.Name, &batch.Kinds)
                        : ReadWholeFileAt(batch.DirFd, entry.Name, tParallelReads::LargestFile));
    bytes += result.Bytes.size();
    for (const tListedAhead::tFileRead& file : result.Listed.Files) bytes += file.Bytes.size();
  }
}
