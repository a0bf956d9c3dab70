// The queue as one JSON document (docs/JSON.md): what a JSON run prints on
// standard output instead of the report.
#pragma once

#include <string>

// The document of the sorted and summed queue, the drives of the drive
// report and the clock of this moment.
std::string QueueJson();
// QueueJson to standard output, the report lines released; false when
// standard output did not take it all: a failed delivery.
bool WriteQueueJsonToStandardOutput();
