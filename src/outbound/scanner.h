#pragma once

// Walks BSO, FILEBOXES, LONGBSO and LONGFILEBOXES into the queue.
void ScanOutbound();
