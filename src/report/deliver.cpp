#include "report/deliver.h"

#include "config/config.h"
#include "driver/log.h"
#include "driver/run_mode.h"
#include "report/message_mode.h"
#include "report/packet_writer.h"
#include "report/standard_output.h"
#include "report/stored_message_writers.h"
#include "template/report_lines.h"

void DeliverReport() {
  LogLine("Write report to disk", 0);
  if (DryRun()) {
    WriteReportToStandardOutput();
    LogLine("Complete!", 0);
    return;
  }
  MessageMode = true;
  switch (Config->Area.Kind) {
    case rkPacket: tPacketWriter().Run(); break;
    case rkNetmail: tNetmailWriter().Run(); break;
    case rkAreaMsg: tAreaMsgWriter().Run(); break;
    case rkFile:
      MessageMode = false;
      tReportWriter(Config->Area.Path, 0).Run();
      break;
    default: break;
  }
  // No writer released the lines when the kind names none.
  ReportLines().clear();
  LogLine("Complete!", 0);
}
