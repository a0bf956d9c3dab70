// Whether the report is being written as a message (stored message or
// packet) rather than as a plain file: decides the Program line, the
// trailer and the line end of the body.
#pragma once

extern bool MessageMode;

void ResetReportState();
