#pragma once

// A dry run's delivery: the report lines go to standard output as the plain
// file would hold them (each line followed by a line feed), and are released.
// False when standard output did not take them all: a failed delivery.
bool WriteReportToStandardOutput();
