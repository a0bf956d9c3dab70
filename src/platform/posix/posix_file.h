// An open file of the host layer: writes are gathered and go to the system
// in large pieces.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/platform.h"

// A file over an open descriptor, which it closes; sync: the bytes are
// forced to the disk on close; sizeAtOpen: the size of a regular file read
// from its start, -1 when not known.
std::unique_ptr<tFile> PosixFileOf(int fd, bool sync, int64_t sizeAtOpen = -1);

// A file opened for reading that gives bytes, read from it before; then,
// when error is set, a read that fails with that errno, as the read after
// them did.
std::unique_ptr<tFile> BytesFileOf(std::string bytes, int error = 0);
