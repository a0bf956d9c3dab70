/*
 * Holds one global flag and the function that clears it.
 */
#include "report/message_mode.h"

bool MessageMode = false;

void ResetReportState() { MessageMode = false; }
