#pragma once

// Reads the template named by TEMPLATE and generates ReportLines from it
// (exit code 14 when it cannot be opened).
void ReadTemplate();
void ReleaseTemplate();
