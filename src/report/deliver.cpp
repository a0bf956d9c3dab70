/*
 * Hands the finished report lines to one destination and tells whether they got there. A dry run
 * ends once standard output has been tried and never reaches the writers; otherwise
 * Config->Area.Kind selects one writer, which is run and destroyed before the lines are cleared.
 */
#include "report/deliver.h"

#include <utility>

#include "config/config.h"
#include "driver/log.h"
#include "driver/run_mode.h"
#include "report/packet_writer.h"
#include "report/queue_json.h"
#include "report/report_writer.h"
#include "report/standard_output.h"
#include "report/stored_message_writer.h"
#include "template/report_generation.h"

namespace {
// Runs one writer and destroys it; true when it delivered.
template <typename tWriter, typename... tArgs>
bool RunWriter(tArgs&&... args) {
  tWriter writer(std::forward<tArgs>(args)...);
  writer.Run();
  // With tReportWriter, an empty report leaves Undelivered false, because Run returns before any
  // failure is recorded: nothing to write counts as delivered.
  return !writer.Undelivered;
}
}  // namespace

bool DeliverReport() {
  LogLine("Write report to disk", 0);
  if (DryRun()) {
    const bool written =
        JsonOutput() ? WriteQueueJsonToStandardOutput() : WriteReportToStandardOutput();
    LogLine("Complete!", 0);
    return written;
  }
  bool delivered = true;
  switch (Config->Area.Kind) {
    case rkPacket: delivered = RunWriter<tPacketWriter>(); break;
    case rkNetmail: delivered = RunWriter<tNetmailWriter>(); break;
    case rkAreaMsg: delivered = RunWriter<tAreaMsgWriter>(); break;
    case rkFile:
      delivered = RunWriter<tReportWriter>(Config->Area.Path, uint16_t(0));
      break;
    default: break;
  }
  // No writer released the lines when the kind names none.
  ReportLines().clear();
  LogLine("Complete!", 0);
  return delivered;
}
