// Placeholder until the template engine lands: the phase does nothing.
#include "template/report_lines.h"
#include "template/template.h"

namespace { std::vector<std::string> Lines; }
std::vector<std::string>& ReportLines() { return Lines; }
void AddReportLine(const std::string& text) { Lines.push_back(text + "\r"); }
void ReadTemplate() {}
void ReleaseTemplate() {}
#include "template/template_state.h"
namespace { tTemplateState State; }
tTemplateState& TemplateState() { return State; }
void ResetTemplateState() { State = tTemplateState(); }
