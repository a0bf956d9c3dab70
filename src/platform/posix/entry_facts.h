// What a listing needs of each entry of a directory (its type, owner-write
// bit, size and modification time), asked of the system for many names at
// once.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/platform.h"

struct tEntryFacts {
  int64_t Size = 0;
  long long Modified = 0;  // seconds since 1970
  uint32_t Mode = 0;       // st_mode
  bool Found = false;      // false: the name vanished, or is a broken link
  int Error = 0;           // when not found, the system's error number
};

// The facts of name in the open directory dirFd, links followed (one
// fstatat); false, with facts left as they are, when there are none.
bool StatEntryAt(int dirFd, const std::string& name, tEntryFacts& facts);

// The facts of names[places[i]] relative to the open directory dirFd, links
// followed, into facts[i]. A long list is shared out among a few threads:
// the system answers a lookup in a directory of tens of thousands of
// entries no faster than a few microseconds each, and several lookups at
// once scale with the cores. Every answer is that of one fstatat; only the
// moment at which each is asked differs.
void StatEntriesAt(int dirFd, const std::vector<std::string>& names,
                   const std::vector<uint32_t>& places, std::vector<tEntryFacts>& facts);

// The threads that a list of count names is shared out among, the calling
// one included: 1 for a short list or a single core.
unsigned StatThreadsFor(size_t count, unsigned cores);

// The processors the system has, asked once per run (the system reads it
// from a file each time).
unsigned HostCores();

// Gives the calling thread a descriptor table of its own (a copy), so that
// its opens and closes do not contend with the main thread's, and the main
// thread's descriptors stay as cheap to use as in a single thread. A
// helper thread calls it first; it closes only what it opens itself.
void UseOwnDescriptorTable();

// The attributes that a listing gives an entry named name of type and
// permissions mode.
uint8_t AttributesOfMode(const std::string& name, uint32_t mode);
