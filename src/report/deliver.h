#pragma once

// Writes ReportLines in the form that AREAPATH names and releases them.
void DeliverReport();
