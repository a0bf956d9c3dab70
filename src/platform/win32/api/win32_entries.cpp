// Directory listings and the name operations of the Win32 layer.
#include <windows.h>

#include <string>

#include "platform/win32/api/win32_file.h"
#include "platform/win32/api/win32_paths.h"
#include "platform/win32/api/win32_platform.h"

namespace {

bool IsDotEntry(const char* name) {
  return name[0] == '.' &&
         (name[1] == '\0' || (name[1] == '.' && name[2] == '\0'));
}

// The last-write time as a DOS-style local date-time; 0 when the time lies
// outside the range that such a stamp can hold (before 1980, after 2107).
uint32_t DosStampOf(const FILETIME& lastWrite) {
  FILETIME local;
  WORD date = 0, time = 0;
  if (!FileTimeToLocalFileTime(&lastWrite, &local) ||
      !FileTimeToDosDateTime(&local, &date, &time))
    return 0;
  return (static_cast<uint32_t>(date) << 16) | time;
}

tFoundEntry EntryOf(DWORD attributes, const FILETIME& lastWrite, DWORD sizeHigh,
                    DWORD sizeLow, const char* name) {
  tFoundEntry entry;
  entry.Attr = static_cast<uint8_t>(attributes & faAnyFile);
  entry.Stamp = DosStampOf(lastWrite);
  entry.Size = FileSizeOf(sizeHigh, sizeLow);
  entry.Name = name;
  return entry;
}

tFoundEntry EntryOf(const WIN32_FIND_DATAA& found) {
  return EntryOf(found.dwFileAttributes, found.ftLastWriteTime, found.nFileSizeHigh,
                 found.nFileSizeLow, found.cFileName);
}

// One named entry by an attribute query, which costs far less than a
// directory search opened and closed for it (flow files name thousands of
// files one by one). The name is kept as asked for; a search would give
// the letter case stored on the disk. False when the query fails: the
// search then answers as it always did.
bool LookUpOneEntry(const std::string& pattern, std::vector<tFoundEntry>& entries) {
  WIN32_FILE_ATTRIBUTE_DATA data;
  if (!GetFileAttributesExA(pattern.c_str(), GetFileExInfoStandard, &data)) return false;
  entries.push_back(EntryOf(data.dwFileAttributes, data.ftLastWriteTime, data.nFileSizeHigh,
                            data.nFileSizeLow, pattern.c_str() + NameStartOf(pattern)));
  return true;
}

bool IsDirectory(const std::string& path) {
  DWORD attributes = GetFileAttributesA(path.c_str());
  // The root of a share (\\SERVER\SHARE) is found only with its backslash.
  if (attributes == INVALID_FILE_ATTRIBUTES && !path.empty() && path.back() != '\\')
    attributes = GetFileAttributesA((path + '\\').c_str());
  return attributes != INVALID_FILE_ATTRIBUTES &&
         (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

}  // namespace

tListStatus tWin32Platform::ListEntries(const std::string& pattern,
                                        std::vector<tFoundEntry>& entries) {
  entries.clear();
  if (NamesOneEntry(pattern) && LookUpOneEntry(pattern, entries)) return tListStatus::Ok;
  WIN32_FIND_DATAA found;
  HANDLE search = FindFirstFileA(pattern.c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) {
    DWORD error = GetLastError();
    // No match in an existing directory is a complete, empty listing.
    const bool missing = !IsDirectory(DirectoryOfPattern(pattern));
    SetLastError(error);  // for LastFailure
    if (missing) return tListStatus::PathMissing;
    return error == ERROR_FILE_NOT_FOUND || error == ERROR_NO_MORE_FILES
               ? tListStatus::Ok
               : tListStatus::Failed;
  }
  do {
    if (!IsDotEntry(found.cFileName)) entries.push_back(EntryOf(found));
  } while (FindNextFileA(search, &found));
  DWORD error = GetLastError();
  FindClose(search);
  SetLastError(error);
  return error == ERROR_NO_MORE_FILES ? tListStatus::Ok : tListStatus::Failed;
}

std::unique_ptr<tFile> tWin32Platform::OpenFile(const std::string& path,
                                                tOpenMode mode) {
  return OpenWin32File(path, mode);
}

// Without MOVEFILE_REPLACE_EXISTING the move never replaces anything; write
// through, so that the new name is on the disk when the call returns. A
// replaced file keeps its hidden and system marks.
bool tWin32Platform::RenameEntry(const std::string& from, const std::string& to,
                                 bool replace) {
  const DWORD old = replace ? GetFileAttributesA(to.c_str()) : INVALID_FILE_ATTRIBUTES;
  const DWORD flags = MOVEFILE_WRITE_THROUGH | (replace ? MOVEFILE_REPLACE_EXISTING : 0);
  if (!MoveFileExA(from.c_str(), to.c_str(), flags)) return false;
  const DWORD marks = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM;
  if (old != INVALID_FILE_ATTRIBUTES && (old & marks) != 0) {
    const DWORD now = GetFileAttributesA(to.c_str());
    if (now != INVALID_FILE_ATTRIBUTES) SetFileAttributesA(to.c_str(), now | (old & marks));
  }
  return true;
}

bool tWin32Platform::RemoveEntry(const std::string& path) {
  return DeleteFileA(path.c_str()) != 0;
}

bool tWin32Platform::EntryExists(const std::string& path) {
  return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// Windows keeps the reason of the last failed call per thread.
tFailure tWin32Platform::LastFailure() {
  const DWORD error = GetLastError();
  tFailure failure;
  failure.Missing = error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
  char text[512];
  const DWORD length =
      FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, error,
                     MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US), text, sizeof text, nullptr);
  failure.Reason = length > 0 ? std::string(text, length) : "error " + std::to_string(error);
  // The system's text ends in a full stop and a line end.
  while (!failure.Reason.empty() &&
         (failure.Reason.back() == '\n' || failure.Reason.back() == '\r' ||
          failure.Reason.back() == ' ' || failure.Reason.back() == '.'))
    failure.Reason.pop_back();
  return failure;
}
