#include "template/fields.h"

#include "template/drive_fields.h"
#include "template/general_fields.h"
#include "template/queue_fields.h"

FieldResult Expanded(const std::string& text, size_t consumed) {
  FieldResult result;
  result.Ok = true;
  result.Text = text.size() > 255 ? text.substr(0, 255) : text;
  result.Consumed = static_cast<uint8_t>(consumed);
  return result;
}

FieldResult Malformed() { return FieldResult(); }

namespace {

tFieldHandler HandlerOf(tKeyword kw) {
  switch (kw) {
    case kwQueue: return QueueField;
    case kwVersion: return VersionField;
    case kwTime: return TimeField;
    case kwDate: return DateField;
    case kwDayOfWeek: return DayOfWeekField;
    case kwMainAka: return MainAkaField;
    case kwNode: return NodeField;
    case kwMSize: return MSizeField;
    case kwTSize: return TSizeField;
    case kwPercent: return PercentField;
    case kwFlags: return FlagsField;
    case kwFDays: return FDaysField;
    case kwCDays: return CDaysField;
    case kwFromDay: return FromDayField;
    case kwCDayTime: return CDayTimeField;
    case kwPFlags: return PFlagsField;
    case kwDLetter: return DLetterField;
    case kwDSize: return DSizeField;
    case kwDFree: return DFreeField;
    case kwDLabel: return DLabelField;
    case kwCFiles: return CFilesField;
    case kwTFiles: return TFilesField;
    case kwDfs: return DfsField;
    case kwDPercent: return DPercentField;
    case kwNone: case kwEnd: case kwIf: case kwQueueBegin: case kwDrvInfoBegin:
      break;
  }
  return nullptr;
}

}  // namespace

FieldResult ExpandField(tKeyword kw, const std::string& line, size_t pos) {
  // A block keyword is not a field: nothing to expand, the "@" stays text.
  // A position before the line's first character cannot hold an "@".
  const tFieldHandler handler = HandlerOf(kw);
  if (handler == nullptr || pos == 0) return Malformed();
  return handler(line, pos);
}
