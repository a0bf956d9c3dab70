// The template file: read line by line into the template state, then the
// report generated from it.
#pragma once

// Reads the template named by TEMPLATE into the template state, for
// GenerateReport (exit code 14 when it cannot be opened).
void ReadTemplate();
void ReleaseTemplate();
