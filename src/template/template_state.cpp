/*
 * Keeps the template and walk state as file-local objects that callers reach and change by
 * reference.
 */
#include "template/template_state.h"

#include "template/report_generation.h"

namespace {
tTemplateState State;
tWalkState Walk;
}  // namespace

tTemplateState& TemplateState() { return State; }
tWalkState& WalkState() { return Walk; }

void ResetTemplateState() {
  State = tTemplateState();
  Walk = tWalkState();
  ReportLines().clear();
}
