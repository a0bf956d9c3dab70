#include "template/line_plan.h"

#include "config/text.h"

namespace {

// Collects the steps; characters that are copied as they stand are joined
// into one run of text until the next step of another kind.
class tPlanBuilder {
 public:
  explicit tPlanBuilder(tLinePlan& plan) : Plan(plan) {}

  void Copy(size_t index) {
    if (RunLength == 0) RunFrom = index;
    ++RunLength;
  }
  tLineStep& Add(tLineStepKind kind) {
    Flush();
    Plan.Steps.emplace_back();
    Plan.Steps.back().Kind = kind;
    return Plan.Steps.back();
  }
  void Flush() {
    if (RunLength == 0) return;
    Plan.Steps.emplace_back();
    Plan.Steps.back().From = RunFrom;
    Plan.Steps.back().Length = RunLength;
    RunLength = 0;
  }

 private:
  tLinePlan& Plan;
  size_t RunFrom = 0;
  size_t RunLength = 0;
};

}  // namespace

// Positions are 1-based as in the keyword and field contracts.
void ReadLinePlan(const std::string& line, tLinePlan& plan) {
  plan.Line = line;
  plan.Read = true;
  plan.Steps.clear();
  tPlanBuilder builder(plan);
  std::string upper;
  for (size_t p = 1; p <= line.size(); ++p) {
    if (line[p - 1] != '@') {
      builder.Copy(p - 1);
      continue;
    }
    if (upper.empty()) upper = UpCaseText(line);
    const tKeyword kw = RecogniseKeyword(upper, p);
    switch (kw) {
      case kwNone:
        builder.Copy(p - 1);
        break;
      case kwEnd:
        builder.Add(lsEnd);
        break;
      case kwIf:
      case kwDrvInfoBegin:
      case kwQueueBegin: {
        tLineStep& step = builder.Add(lsBlock);
        step.Keyword = kw;
        step.Pos = p;
        break;
      }
      default: {
        // A malformed field leaves its "@" as text, and what follows the
        // "@" is read on as if the field were not there.
        tFieldSpec field;
        if (!ReadField(kw, line, p, field)) {
          builder.Copy(p - 1);
          break;
        }
        builder.Add(lsField).Field = field;
        p += field.Consumed;
        break;
      }
    }
  }
  builder.Flush();
}
