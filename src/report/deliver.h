#pragma once

// Writes ReportLines in the form that AREAPATH names and releases them.
// False when the report had lines and they did not reach their file.
bool DeliverReport();
