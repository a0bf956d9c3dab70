// T-Mail's queue of netmail packets: one directory of *.PKT, *.PKH and
// *.PKR files, each booked to the destination in its header.
#pragma once

#include <cstdint>
#include <string>

#include "platform/platform.h"

// Reads T-Mail's queue of netmail packets (T-MAIL_PACKETS) into the queue.
void ScanTMailPackets();

// The packets of one kind: extension ext, booked with the flag letter flag;
// false when the directory could not be listed.
bool ScanPacketKind(const std::string& ext, const std::string& flag);
// Books one packet (and, for flag "R", its file request) to the packet's
// destination.
void ReadQueuedPacket(const tFoundEntry& entry, const std::string& flag);
// Size and stamp of the .REQ file beside the packet name; 0 and the current
// local time when there is none.
void FindRequestFile(const std::string& name, int64_t& size, uint32_t& stamp);
