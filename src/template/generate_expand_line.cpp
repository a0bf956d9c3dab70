#include "config/text.h"
#include "template/fields.h"
#include "template/keywords.h"
#include "template/report_lines.h"
#include "template/template_walk.h"

namespace {
constexpr size_t MaxOut = 255;

void Append(std::string& out, const std::string& text) {
  if (out.size() < MaxOut) out.append(text, 0, MaxOut - out.size());
}
void Append(std::string& out, char c) {
  if (out.size() < MaxOut) out += c;
}
}  // namespace

void ExpandLine(bool enabled, const std::string& line) {
  const size_t depth = WalkState().Open.size();
  ExpandLineStep(enabled, line);
  RunOpenWalks(depth);
}

// Positions are 1-based as in the keyword and field contracts.
void ExpandLineStep(bool enabled, const std::string& line) {
  std::string out;
  bool outputWanted = enabled;
  std::string upper;
  for (size_t p = 1; p <= line.size(); ++p) {
    const char c = line[p - 1];
    if (c != '@') {
      Append(out, c);
      continue;
    }
    if (upper.empty()) upper = UpCaseText(line);
    const tKeyword kw = RecogniseKeyword(upper, p);
    bool opened = false;
    switch (kw) {
      case kwNone:
        Append(out, '@');
        break;
      case kwEnd:
        outputWanted = false;
        break;
      case kwIf:
        opened = RunIfBlock(enabled, p, line);
        break;
      case kwDrvInfoBegin:
        opened = RunDriveBlock(enabled, p, line);
        break;
      case kwQueueBegin:
        opened = RunQueueBlock(enabled);
        break;
      default: {
        // In a skipped region the field is still measured, so that a block
        // keyword later on the line is found exactly as in an output region.
        const FieldResult f = ExpandField(kw, line, p);
        if (f.Ok) {
          Append(out, f.Text);
          p += f.Consumed;
        } else {
          Append(out, '@');
        }
        break;
      }
    }
    // A block opener's line yields nothing, and the rest of it is not read:
    // a second block keyword there would start from where the first block
    // will leave the template.
    if (opened) return;
    if (kw == kwIf || kw == kwDrvInfoBegin || kw == kwQueueBegin) {
      // Not a block: the keyword is text, and the line is output again even
      // after an END before it.
      outputWanted = enabled;
      Append(out, '@');
    }
  }
  if (outputWanted) AddReportLine(out);
}
