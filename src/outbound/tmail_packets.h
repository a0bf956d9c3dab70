#pragma once

// Reads T-Mail's queue of netmail packets (T-MAIL_PACKETS) into the queue.
void ScanTMailPackets();
