#pragma once

// Walks BSO, FILEBOXES, LONGBSO and LONGFILEBOXES into the queue.
void ScanOutbound();
// Fresh scanner state (depth, node-directory flag, decoded addresses, flags).
void ResetScannerState();
