// Placeholder until the report writers land.
#include "report/deliver.h"
#include "template/report_lines.h"

void DeliverReport() { ReportLines().clear(); }
