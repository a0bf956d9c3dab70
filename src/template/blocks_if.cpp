#include <cstdint>

#include "config/text.h"
#include "outbound/queue.h"
#include "template/template_state.h"
#include "template/template_walk.h"

namespace {

bool ConditionHolds(const std::string& op, int64_t count, int64_t number) {
  if (op == "=") return count == number;
  if (op == "<") return count < number;
  if (op == ">") return count > number;
  if (op == "<>") return count != number;
  if (op == "<=") return count <= number;
  if (op == ">=") return count >= number;
  return false;  // a well-formed but unknown operator never holds
}

struct tIfOpener {
  std::string Operator;
  int64_t Number = 0;
};

// "@IF(@QUEUE,op,number)" with the "@" at the 1-based position pos.
bool ParseIfOpener(const std::string& line, size_t pos, tIfOpener& opener) {
  const size_t open = pos + 2;  // 0-based place of the "(" after "IF"
  if (open >= line.size() || line[open] != '(') return false;
  const size_t comma1 = line.find(',', open + 1);
  if (comma1 == std::string::npos || comma1 + 1 == line.size()) return false;
  const size_t comma2 = line.find(',', comma1 + 1);
  if (comma2 == std::string::npos || comma2 + 1 == line.size()) return false;
  const size_t close = line.find(')', comma2 + 1);
  if (close == std::string::npos) return false;

  if (UpCaseText(line.substr(open + 1, comma1 - open - 1)) != "@QUEUE")
    return false;
  opener.Operator = line.substr(comma1 + 1, comma2 - comma1 - 1);
  if (opener.Operator.size() > 2) return false;
  int32_t number = 0;
  if (!ParsePlainDecimal(line.substr(comma2 + 1, close - comma2 - 1), number)) return false;
  opener.Number = number;
  return true;
}
}  // namespace

bool RunIfBlock(bool enabled, size_t pos, const std::string& line) {
  tIfOpener opener;
  if (TemplateState().CurrentLine >= TemplateState().Lines.size() ||
      !ParseIfOpener(line, pos, opener))
    return false;
  tOpenWalk walk;
  walk.Kind = bkIf;
  // In a skipped region the condition is not evaluated. The walk stays on
  // the closing line.
  walk.Form.Enabled = enabled &&
                      ConditionHolds(opener.Operator, QueueCount(), opener.Number);
  OpenWalk(std::move(walk));
  return true;
}
