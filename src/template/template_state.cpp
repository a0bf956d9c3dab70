#include "template/template_state.h"

#include "template/report_generation.h"

tTemplateState TheTemplateState;
tWalkState TheWalkState;

void ResetTemplateState() {
  TheTemplateState = tTemplateState();
  TheWalkState = tWalkState();
  ReportLines().clear();
}
