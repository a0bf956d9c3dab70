/*
 * Keeps one static record; a reset assigns over it, so references stay valid.
 */
#include "outbound/scanner_state.h"

#include "outbound/scanner.h"

namespace {
tScannerState TheScannerState;
}

tScannerState& ScannerState() { return TheScannerState; }

void ResetScannerState() { TheScannerState = tScannerState(); }
