// What a listing needs of each entry of a directory (its type, owner-write
// bit, size and modification time), asked of the system for many names at
// once.
#pragma once

#include <dirent.h>

#include <cstdint>
#include <functional>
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

// Reads the rest of the listing d into names (in enumeration order, "." and
// ".." left out), the places of those that wanted passes into places, and
// their facts into facts, as StatEntriesAt gives them. Once the names
// wanted are many, helper threads look them up while the rest of the
// listing is still being read, and the calling thread makes none of the
// lookups. The errno of a failed read of the listing
// (what was read before it is kept), 0 when it was read to its end.
int ListEntriesAt(DIR* d, const std::function<bool(const std::string&)>& wanted, std::vector<std::string>& names,
                  std::vector<uint32_t>& places, std::vector<tEntryFacts>& facts);

// The threads that a list of count names is shared out among, the calling
// one included, when threads may run at once: 1 for a short list or a
// single thread.
unsigned StatThreadsFor(size_t count, unsigned threads);

// The helper threads that look up a long listing's names, the calling
// thread not counted, when threads may run at once: none for one.
unsigned ListingHelpersFor(unsigned threads);

// Gives the calling thread a descriptor table of its own (a copy), so that
// its opens and closes do not contend with the main thread's, and the main
// thread's descriptors stay as cheap to use as in a single thread. A
// helper thread calls it first; it closes only what it opens itself.
void UseOwnDescriptorTable();

// The attributes that a listing gives an entry named name of type and
// permissions mode.
uint8_t AttributesOfMode(const std::string& name, uint32_t mode);
