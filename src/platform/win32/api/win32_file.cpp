#include "platform/win32/api/win32_file.h"

#include <windows.h>

namespace {

class tWin32File : public tFile {
 public:
  tWin32File(HANDLE handle, bool sync) : Handle(handle), Sync(sync) {}
  ~tWin32File() override { Close(); }

  long Read(void* buffer, size_t size) override {
    if (Handle == INVALID_HANDLE_VALUE) return -1;
    DWORD wanted = size > 0x40000000 ? 0x40000000 : static_cast<DWORD>(size);
    DWORD got = 0;
    if (!ReadFile(Handle, buffer, wanted, &got, nullptr)) return -1;
    return static_cast<long>(got);
  }

  bool Write(const void* data, size_t size) override {
    const char* bytes = static_cast<const char*>(data);
    while (size > 0) {
      if (Handle == INVALID_HANDLE_VALUE) return WriteFailed();
      DWORD chunk = size > 0x40000000 ? 0x40000000 : static_cast<DWORD>(size);
      DWORD written = 0;
      if (!WriteFile(Handle, bytes, chunk, &written, nullptr) || written == 0)
        return WriteFailed();
      bytes += written;
      size -= written;
    }
    return true;
  }

  // Nothing is held back: each write has reached the system already.
  bool Flush() override { return Intact; }

  bool Close() override {
    if (Handle != INVALID_HANDLE_VALUE) {
      // On disk before the caller renames it into place: a report, message
      // or packet must never appear under its name with its bytes missing.
      if (Sync && !FlushFileBuffers(Handle)) Intact = false;
      if (!CloseHandle(Handle)) Intact = false;
      Handle = INVALID_HANDLE_VALUE;
    }
    return Intact;
  }

 private:
  bool WriteFailed() {
    Intact = false;
    return false;
  }

  HANDLE Handle;
  bool Sync;
  bool Intact = true;
};

// Only a regular file is ever read: a directory, a device or a missing name
// is refused.
bool IsRegularFile(const std::string& path) {
  DWORD attributes = GetFileAttributesA(path.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return false;
  if ((attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE)) == 0) return true;
  SetLastError(ERROR_FILE_NOT_FOUND);  // counts as not there
  return false;
}

// The handle closed, keeping the reason of the failure for LastFailure.
HANDLE Refused(HANDLE handle, DWORD error) {
  CloseHandle(handle);
  SetLastError(error);
  return INVALID_HANDLE_VALUE;
}

HANDLE OpenHandle(const std::string& path, tOpenMode mode) {
  const char* name = path.c_str();
  switch (mode) {
    case tOpenMode::Read: {
      if (!IsRegularFile(path)) return INVALID_HANDLE_VALUE;
      // A mailer may hold the file open for writing meanwhile.
      HANDLE handle =
          CreateFileA(name, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                      nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
      // Device names (NUL, COM1 ...) may pass the attribute test; what they
      // open is no disk file.
      if (handle != INVALID_HANDLE_VALUE && GetFileType(handle) != FILE_TYPE_DISK)
        return Refused(handle, ERROR_FILE_NOT_FOUND);
      return handle;
    }
    case tOpenMode::Create: {
      // Opened and then cut to nothing, so that an existing file keeps its
      // attributes (creating over a hidden file would be refused).
      HANDLE handle = CreateFileA(name, GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                                  OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
      if (handle == INVALID_HANDLE_VALUE) return handle;
      if (SetFilePointer(handle, 0, nullptr, FILE_BEGIN) ==
              INVALID_SET_FILE_POINTER ||
          !SetEndOfFile(handle))
        return Refused(handle, GetLastError());
      return handle;
    }
    case tOpenMode::Append: {
      // Appending access: every write lands at the end as one piece, also
      // when other runs write the same log at once.
      HANDLE handle = CreateFileA(name, FILE_APPEND_DATA | SYNCHRONIZE,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                  OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
      if (handle != INVALID_HANDLE_VALUE && GetFileType(handle) != FILE_TYPE_DISK)
        return Refused(handle, ERROR_INVALID_PARAMETER);
      return handle;
    }
    case tOpenMode::Existing: {
      // A device (NUL, CON, a pipe), written as it is; a disk file never.
      HANDLE handle = CreateFileA(name, GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                  nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
      if (handle != INVALID_HANDLE_VALUE && GetFileType(handle) == FILE_TYPE_DISK)
        return Refused(handle, ERROR_INVALID_PARAMETER);
      return handle;
    }
    case tOpenMode::CreateNew:
      return CreateFileA(name, GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                         CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
  }
  return INVALID_HANDLE_VALUE;
}

}  // namespace

std::unique_ptr<tFile> OpenWin32File(const std::string& path, tOpenMode mode) {
  HANDLE handle = OpenHandle(path, mode);
  if (handle == INVALID_HANDLE_VALUE) return nullptr;
  return Win32FileOf(handle, mode == tOpenMode::Create || mode == tOpenMode::CreateNew);
}

std::unique_ptr<tFile> Win32FileOf(void* handle, bool sync) {
  return std::make_unique<tWin32File>(static_cast<HANDLE>(handle), sync);
}
