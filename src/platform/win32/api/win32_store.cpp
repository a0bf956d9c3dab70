// Temporary files of the Win32 layer and what a name stands for: files
// grow under names of the run's own, leftovers of runs that are gone are
// removed, links (reparse points) lead to the file that is replaced.
#include <windows.h>

#include "platform/temporary_names.h"
#include "platform/win32/api/win32_file.h"
#include "platform/win32/api/win32_platform.h"

namespace {

uint64_t TicksOf(const FILETIME& time) {
  return (static_cast<uint64_t>(time.dwHighDateTime) << 32) | time.dwLowDateTime;
}

bool ProcessIsGone(unsigned long id) {
  HANDLE process = OpenProcess(SYNCHRONIZE, FALSE, static_cast<DWORD>(id));
  if (!process) return GetLastError() == ERROR_INVALID_PARAMETER;
  const bool gone = WaitForSingleObject(process, 0) == WAIT_OBJECT_0;
  CloseHandle(process);
  return gone;
}

// The computer's name tells its runs from those of the other computers
// that share a network directory (a process id is one computer's own).
const std::string& MachinePart() {
  static const std::string part = [] {
    char name[MAX_COMPUTERNAME_LENGTH + 1];
    DWORD size = sizeof name;
    if (!GetComputerNameA(name, &size) || size == 0) return UnknownMachine;
    std::string lower(name, size);
    for (char& c : lower)
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return "c" + MachinePartOf(lower);
  }();
  return part;
}

// A killed run leaves its temporary file behind; the next delivery into the
// directory removes those of this computer whose process is gone; names of
// other computers, and names the program never makes, are left alone.
// now: the time of the file just made there.
void RemoveLeftovers(const std::string& directory, const FILETIME& now) {
  WIN32_FIND_DATAA found;
  HANDLE search = FindFirstFileA((directory + "vnt*-*.tmp").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return;
  const uint64_t oldest = TicksOf(now) - static_cast<uint64_t>(LeftoverAge) * 10000000u;
  do {
    const unsigned long id = ProcessOfTemporaryName(found.cFileName, MachinePart());
    if (id == 0 || id == GetCurrentProcessId() ||
        (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0 ||
        TicksOf(found.ftLastWriteTime) > oldest || !ProcessIsGone(id))
      continue;
    DeleteFileA((directory + found.cFileName).c_str());
  } while (FindNextFileA(search, &found));
  FindClose(search);
}

// \\?\C:\DIR\NAME gives C:\DIR\NAME, \\?\UNC\SERVER\SHARE gives
// \\SERVER\SHARE.
std::string WithoutVerbatimPrefix(const std::string& path) {
  if (path.compare(0, 8, "\\\\?\\UNC\\") == 0) return "\\\\" + path.substr(8);
  if (path.compare(0, 4, "\\\\?\\") == 0) return path.substr(4);
  return path;
}

}  // namespace

tTemporary tWin32Platform::CreateTemporary(const std::string& directory) {
  tTemporary temporary;
  for (unsigned i = 0; i < TemporaryNameTries; ++i) {
    const std::string name =
        directory + TemporaryFileName(MachinePart(), GetCurrentProcessId(), TemporaryCounter++);
    HANDLE handle = CreateFileA(name.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                                CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
      const DWORD error = GetLastError();
      if (error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS) continue;
      temporary.Denied = error == ERROR_ACCESS_DENIED;
      return temporary;
    }
    FILETIME now;
    if (GetFileTime(handle, nullptr, nullptr, &now)) RemoveLeftovers(directory, now);
    temporary.File = Win32FileOf(handle, true);
    temporary.Name = name;
    return temporary;
  }
  return temporary;
}

// A device (NUL, CON, a pipe) is written as it is. A reparse point leads to
// the file it names; one that leads nowhere is not followed. No owner rule
// applies: making a link needs a privilege on Windows.
tEntryKind tWin32Platform::ResolveEntry(const std::string& path, std::string& resolved) {
  resolved = path;
  const DWORD attributes = GetFileAttributesA(path.c_str());
  HANDLE handle = CreateFileA(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                              nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (handle == INVALID_HANDLE_VALUE) {
    if (attributes == INVALID_FILE_ATTRIBUTES) return tEntryKind::Missing;
    if (attributes & FILE_ATTRIBUTE_REPARSE_POINT) return tEntryKind::Untrusted;
    return attributes & FILE_ATTRIBUTE_DIRECTORY ? tEntryKind::Directory : tEntryKind::File;
  }
  tEntryKind kind = tEntryKind::File;
  BY_HANDLE_FILE_INFORMATION info;
  if (GetFileType(handle) != FILE_TYPE_DISK) {
    kind = tEntryKind::Existing;
  } else if (GetFileInformationByHandle(handle, &info) &&
             (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
    kind = tEntryKind::Directory;
  } else if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT)) {
    char buffer[MAX_PATH * 4];
    const DWORD size = GetFinalPathNameByHandleA(handle, buffer, sizeof buffer,
                                                 FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
    if (size == 0 || size >= sizeof buffer)
      kind = tEntryKind::Untrusted;
    else
      resolved = WithoutVerbatimPrefix(std::string(buffer, size));
  }
  CloseHandle(handle);
  return kind;
}
