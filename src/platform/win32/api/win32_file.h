// An open file of the Win32 layer; unbuffered, every write goes straight to
// the system.
#pragma once

#include <memory>
#include <string>

#include "platform/platform.h"

std::unique_ptr<tFile> OpenWin32File(const std::string& path, tOpenMode mode);
