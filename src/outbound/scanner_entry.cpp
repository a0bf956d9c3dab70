// What one entry of an outbound, point or node directory counts for.
#include "config/config.h"
#include "config/paths.h"
#include "config/text.h"
#include "driver/log.h"
#include "outbound/classify.h"
#include "outbound/flow_file.h"
#include "outbound/queue.h"
#include "outbound/scanner_state.h"
#include "outbound/scanner_walk.h"

namespace {

// A packet of 60 bytes holds a header and no message: with EMPTYPACKASPOLL
// it stands for a poll, not for mail.
constexpr int64_t EmptyPacketSize = 60;

// Only a directory is entered: a file whose name has the shape of a point
// directory, flavour directory or filebox (binkd keeps NNNNnnnn.HLD and
// NNNNnnnn.TRY files in the outbound) counts for nothing.
bool IsDirectory(const tDirEntry& entry) {
  return (entry.Attr & faDirectory) != 0;
}

void EnterNodeDirectory(const std::string& dir) {
  tScannerState& state = ScannerState();
  if (state.InNodeDirectory) return;
  state.InNodeDirectory = true;
  AnalyzeNodeDirectory(dir);
  state.InNodeDirectory = false;
}

}  // namespace

void AnalyzeEntry(const std::string& dir, const tDirEntry& entry) {
  const tConfig& config = *Config;
  tScannerState& state = ScannerState();
  const std::string name = UpCaseText(entry.Name);
  LogLine("Analyze " + name, 1);
  const tNameClass nameClass = ClassifyName(name, false, state.CurrentFlags);
  const tAddress address = state.DecodedAddress;
  const std::string flags = state.CurrentFlags;

  switch (nameClass) {
    case ncNone:
      if (state.InNodeDirectory)
        AddMail(address, mkFile, entry.Size, entry.Stamp, flags);
      break;
    case ncPacket:
    case ncLongMail:
      if (!(config.EmptyPackAsPoll && entry.Size == EmptyPacketSize))
        AddMail(address, mkNetMail, entry.Size, entry.Stamp, flags);
      break;
    case ncFlowFile:
    case ncLongList:
      if (entry.Size > 0) {
        MarkNodeDated(address, entry.Stamp, flags);
        ReadFlowFile(dir + name, flags);
      } else if (config.AaDateTime) {
        MarkNodeDated(address, entry.Stamp, flags);
      }
      break;
    case ncBusy:
    case ncLongBusy:
      if (config.SkipBusyFlag) break;
      if (config.AaDateTime)
        MarkNodeDated(address, entry.Stamp, flags);
      else
        MarkNode(address, flags);
      break;
    case ncRequest:
    case ncLongRequest:
      AddMail(address, mkRequest, entry.Size, entry.Stamp, flags);
      break;
    case ncPointDir:
      if (IsDirectory(entry)) AnalyzeNodeDirectory(dir + name + Delimiter());
      break;
    case ncFlavourDir:
    case ncShortFilebox:
    case ncLongFilebox:
      if (IsDirectory(entry)) EnterNodeDirectory(dir + name + Delimiter());
      break;
    case ncBundle:
      if (state.InNodeDirectory)
        AddMail(address, mkArcMail, entry.Size, entry.Stamp, flags);
      break;
    case ncTic:
      if (state.InNodeDirectory)
        AddMail(address, mkTic, entry.Size, entry.Stamp, flags);
      break;
    case ncStatus:
    case ncFailed:
      break;
  }
}
