#include "platform/posix/posix_file.h"

#include "platform/posix/last_failure.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

namespace {

class tPosixFile : public tFile {
 public:
  // sync: the bytes are forced to the disk on close (a regular file that
  // is written; a device or a FIFO has no disk to reach).
  tPosixFile(int fd, bool sync, int64_t sizeAtOpen)
      : Fd(fd), Sync(sync), SizeAtOpen(sizeAtOpen) {}
  ~tPosixFile() override { Close(); }

  // A short read that reaches the size the file had when it was opened is
  // its end: the read that would only say so is left out.
  long Read(void* buffer, size_t size) override {
    if (ReachedEnd) return 0;
    for (;;) {
      const ssize_t n = ::read(Fd, buffer, size);
      if (n >= 0) {
        ReadSoFar += n;
        if (SizeAtOpen >= 0 && static_cast<size_t>(n) < size && ReadSoFar >= SizeAtOpen)
          ReachedEnd = true;
        return static_cast<long>(n);
      }
      if (errno != EINTR) {
        NoteFailure(errno);
        return -1;
      }
    }
  }

  bool Write(const void* data, size_t size) override {
    if (Failed) return false;
    const char* bytes = static_cast<const char*>(data);
    if (Pending.size() + size > 65536 && !Flush()) return false;
    if (size > 65536) return WriteAll(bytes, size);
    Pending.append(bytes, size);
    return true;
  }

  bool Flush() override {
    if (Failed) return false;
    if (Pending.empty()) return true;
    const bool ok = WriteAll(Pending.data(), Pending.size());
    Pending.clear();
    return ok;
  }

  bool Close() override {
    if (Fd < 0) return !Failed;
    const bool flushed = Flush();
    // On disk before the caller renames it into place: a report, message
    // or packet must never appear under its name with its bytes missing.
    const bool synced = !Sync || ::fsync(Fd) == 0;
    if (!synced) NoteFailure(errno);
    const bool closed = ::close(Fd) == 0;
    if (!closed) NoteFailure(errno);
    Fd = -1;
    return flushed && synced && closed && !Failed;
  }

 private:
  bool WriteAll(const char* bytes, size_t size) {
    while (size > 0) {
      const ssize_t n = ::write(Fd, bytes, size);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) {
        NoteFailure(n < 0 ? errno : ENOSPC);
        Failed = true;
        return false;
      }
      bytes += n;
      size -= static_cast<size_t>(n);
    }
    return true;
  }

  int Fd;
  bool Sync;
  int64_t SizeAtOpen;  // -1 when not known
  int64_t ReadSoFar = 0;
  bool ReachedEnd = false;
  bool Failed = false;
  std::string Pending;
};

class tBytesFile : public tFile {
 public:
  tBytesFile(std::string bytes, int error) : Bytes(std::move(bytes)), Error(error) {}
  long Read(void* buffer, size_t size) override {
    const size_t n = size < Bytes.size() - ReadSoFar ? size : Bytes.size() - ReadSoFar;
    if (n == 0 && size > 0 && Error != 0) {
      NoteFailure(Error);
      return -1;
    }
    if (n > 0) std::memcpy(buffer, Bytes.data() + ReadSoFar, n);
    ReadSoFar += n;
    return static_cast<long>(n);
  }
  bool Write(const void*, size_t) override { return false; }
  bool Flush() override { return true; }
  bool Close() override { return true; }

 private:
  std::string Bytes;
  const int Error;
  size_t ReadSoFar = 0;
};

}  // namespace

std::unique_ptr<tFile> BytesFileOf(std::string bytes, int error) {
  return std::make_unique<tBytesFile>(std::move(bytes), error);
}

std::unique_ptr<tFile> PosixFileOf(int fd, bool sync, int64_t sizeAtOpen) {
  return std::make_unique<tPosixFile>(fd, sync, sizeAtOpen);
}
