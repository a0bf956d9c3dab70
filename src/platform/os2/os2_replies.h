// The replies of the OS/2 services behind the drive and memory operations,
// read into what the common logic takes. Replies are byte blocks in the
// little-endian layouts of the OS/2 toolkit; nothing here calls the system,
// so an OS/2 layer and the tests on any host share these readers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// DosQueryFSAttach, name query (FSQBUFFER2): the name of the file-system
// driver, which follows the device name; "Unknown" when the reply does not
// hold one within its size.
std::string Os2FileSystemName(const unsigned char* reply, size_t size);

// DosQueryFSInfo, allocation level (FSALLOCATE, 18 bytes): byte counts of
// units x sectors per unit x bytes per sector; false (and -1, -1) when the
// reply is too short.
bool Os2AllocationSpace(const unsigned char* reply, size_t size, int64_t& total,
                        int64_t& free);

// DosQueryFSInfo, volume-label level (FSINFO: serial number, then the label
// with its length byte); empty when there is none or the reply is short.
std::string Os2VolumeLabel(const unsigned char* reply, size_t size);

// DosQuerySysInfo's total available memory and maximum private memory: the
// smaller of the two.
uint32_t Os2AvailableMemory(uint32_t totalAvailable, uint32_t maxPrivate);
