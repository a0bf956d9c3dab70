// The control-line operations of the base writer: each writes its line to
// the output file, or nothing when its condition does not hold.
#include "config/config.h"
#include "platform/build_info.h"
#include "report/control_lines.h"
#include "report/message_mode.h"
#include "report/report_writer.h"

void tReportWriter::WriteIntl() { WriteText(IntlLine(Config->ToAddress, Config->FromAddress)); }

void tReportWriter::WriteMsgId() { WriteText(MsgIdLine(Config->FromAddress, Now)); }

void tReportWriter::WritePid() { WriteText(Build().PidLine); }

void tReportWriter::WriteFmpt() { WriteText(FmptLine(Config->FromAddress)); }

void tReportWriter::WriteTopt() { WriteText(ToptLine(Config->ToAddress)); }

void tReportWriter::WriteProgramLine() {
  if (MessageMode) WriteText(ProgramLine());
}

void tReportWriter::WriteTrailer() {
  if (!MessageMode) return;
  WriteText(TearLine());
  WriteText(OriginLine(Config->Origin, Config->FromAddress));
}

void tReportWriter::WriteSeenBy() { WriteText(SeenByLine(Config->FromAddress)); }

void tReportWriter::WritePath() { WriteText(PathLine(Config->FromAddress)); }
