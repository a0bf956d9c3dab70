// T-Mail keeps queued netmail packets in one directory: *.PKT normal,
// *.PKH on hold, *.PKR with a file request (a .REQ of the same name beside
// it). Each packet is booked to the destination in its header.
#include "outbound/tmail_packets.h"

#include <vector>

#include "config/address.h"
#include "config/config.h"
#include "config/text.h"
#include "driver/log.h"
#include "driver/troubles.h"
#include "outbound/file_stamp.h"
#include "outbound/queue.h"
#include "outbound/scanner.h"

namespace {

// The type 2 packet header and its two-byte end mark: a packet this long
// carries no message, a shorter file is no packet.
const size_t PacketHeaderSize = 60;

const uint8_t FilesOnly = faAnyFile & ~(faVolumeId | faDirectory);

const std::string& PacketDirectory() { return Config->TMailPackets; }

// The entries of pattern that the filter keeps; none when the directory is
// missing or unreadable.
std::vector<tFoundEntry> ListFiles(const std::string& pattern, tListStatus& status) {
  std::vector<tFoundEntry> found;
  status = Platform().ListEntries(pattern, found);
  if (status != tListStatus::Ok) return {};
  std::vector<tFoundEntry> files;
  for (tFoundEntry& entry : found)
    if (EntryPassesFilter(entry.Attr, FilesOnly)) files.push_back(std::move(entry));
  return files;
}

// The whole header, or false when the file cannot give it.
bool ReadHeader(tFile& file, uint8_t (&header)[PacketHeaderSize]) {
  size_t done = 0;
  while (done < PacketHeaderSize) {
    const long got = file.Read(header + done, PacketHeaderSize - done);
    if (got <= 0) return false;
    done += static_cast<size_t>(got);
  }
  return true;
}

uint16_t WordAt(const uint8_t* header, size_t offset) {
  return static_cast<uint16_t>(header[offset] | (header[offset + 1] << 8));
}

tAddress DestinationOf(const uint8_t* header) {
  tAddress address;
  address.Node = WordAt(header, 2);
  address.Net = WordAt(header, 22);
  address.Zone = WordAt(header, 36);
  address.Point = WordAt(header, 52);
  return address;
}

}  // namespace

void ScanTMailPackets() {
  if (!Config || PacketDirectory().empty()) return;
  LogLine("T-Mail packets directory", 0);
  // A directory that cannot be listed is told once, and the scan stops.
  if (ScanPacketKind("PKT", "N") && ScanPacketKind("PKH", "H")) ScanPacketKind("PKR", "R");
}

bool ScanPacketKind(const std::string& ext, const std::string& flag) {
  tListStatus status;
  for (const tFoundEntry& entry : ListFiles(PacketDirectory() + "*." + ext, status))
    ReadQueuedPacket(entry, flag);
  if (status == tListStatus::PathMissing) TellMissingDirectory(PacketDirectory());
  if (status == tListStatus::Failed) TellUnreadable(PacketDirectory(), Platform().LastFailure().Reason);
  return status == tListStatus::Ok;
}

// A file that is shorter than a header when it is read (it shrank since it
// was listed, or reading failed) is treated like a short one: "Bad file",
// nothing counted.
void ReadQueuedPacket(const tFoundEntry& entry, const std::string& flag) {
  const std::string& name = entry.Name;
  LogLine("Analyze " + name, 1);
  if (entry.Size < static_cast<int64_t>(PacketHeaderSize)) {
    LogLine("Bad file " + name, 1);
    return;
  }
  std::unique_ptr<tFile> file =
      Platform().OpenFile(PacketDirectory() + name, tOpenMode::Read);
  if (!file) {
    LogLine("File " + name + " not found", 1);
    return;
  }
  uint8_t header[PacketHeaderSize];
  const bool complete = ReadHeader(*file, header);
  file->Close();
  if (!complete) {
    LogLine("Bad file " + name, 1);
    return;
  }
  const tAddress address = DestinationOf(header);
  LogLine("Decoded address " + AddressText(address), 1);
  const bool emptyPacket = entry.Size == static_cast<int64_t>(PacketHeaderSize);
  if (!(Config->EmptyPackAsPoll && emptyPacket))
    AddMail(address, mkNetMail, entry.Size, entry.Stamp, flag);
  if (flag == "R") {
    int64_t requestSize = 0;
    uint32_t requestStamp = 0;
    FindRequestFile(name, requestSize, requestStamp);
    AddMail(address, mkRequest, requestSize, requestStamp, "R");
  }
}

void FindRequestFile(const std::string& name, int64_t& size, uint32_t& stamp) {
  stamp = StampOfDateTime(Platform().LocalNow());
  size = 0;
  std::string base;
  SplitExtension(name, base);
  const std::string requestName = base + ".REQ";
  // The name is looked up as a pattern; a packet name holding "*" or "?"
  // (possible on some file systems) must still find only its own request.
  tListStatus status;
  for (const tFoundEntry& entry : ListFiles(PacketDirectory() + requestName, status)) {
    if (UpCaseText(entry.Name) != UpCaseText(requestName)) continue;
    stamp = entry.Stamp;
    size = entry.Size;
    return;
  }
}
