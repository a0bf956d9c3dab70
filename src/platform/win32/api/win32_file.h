// An open file of the Win32 layer; unbuffered, every write goes straight to
// the system.
#pragma once

#include <memory>
#include <string>

#include "platform/platform.h"

std::unique_ptr<tFile> OpenWin32File(const std::string& path, tOpenMode mode);
// A file over an open handle, which it closes; sync: the bytes are forced
// to the disk on close.
std::unique_ptr<tFile> Win32FileOf(void* handle, bool sync);
