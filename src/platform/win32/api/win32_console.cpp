// Console, standard streams and exit on Win32.
#include <windows.h>

#include "platform/win32/api/win32_platform.h"

void tWin32Platform::ConsoleWrite(const char* data, size_t size) {
  // The console takes the bytes in its code page; a redirected output (a
  // file, a pipe) is no console, so the bytes are written to it as they are.
  while (size > 0) {
    DWORD chunk = size > 0x4000 ? 0x4000 : static_cast<DWORD>(size);
    DWORD written = 0;
    if (!WriteConsoleA(ConsoleHandle, data, chunk, &written, nullptr) &&
        !WriteFile(ConsoleHandle, data, chunk, &written, nullptr))
      return;
    if (written == 0) return;
    data += written;
    size -= written;
  }
}

void tWin32Platform::ConsoleSetAttribute(uint8_t attribute) {
  SetConsoleTextAttribute(ConsoleHandle, attribute & 0x7F);
}

void tWin32Platform::SetConsoleStream(tStream stream) {
  ConsoleHandle = GetStdHandle(stream == stError ? STD_ERROR_HANDLE : STD_OUTPUT_HANDLE);
}

bool tWin32Platform::WriteStream(tStream stream, const char* data, size_t size) {
  HANDLE handle = GetStdHandle(stream == stError ? STD_ERROR_HANDLE : STD_OUTPUT_HANDLE);
  while (size > 0) {
    const DWORD chunk = size > 0x4000 ? 0x4000 : static_cast<DWORD>(size);
    DWORD written = 0;
    if (!WriteFile(handle, data, chunk, &written, nullptr) || written == 0) return false;
    data += written;
    size -= written;
  }
  return true;
}

void tWin32Platform::Terminate(int exitCode) {
  ExitProcess(static_cast<UINT>(exitCode));
}
