/*
 * Turns a recognised keyword into a handler with its parameters, and from there into text. FormOf
 * says how each field is written, ReadField parses the line by that form into a tFieldSpec, and
 * AppendField runs the handler stored there. Reading depends on the line alone, so ReadLinePlan
 * can keep a tFieldSpec, while the queue entry and the clock are looked up when the handler runs.
 */
#include "template/fields.h"

#include "template/drive_fields.h"
#include "template/field_layout.h"
#include "template/general_fields.h"
#include "template/queue_fields.h"

namespace {

// How a field's parameters are written after its name.
enum tFieldSyntax {
  fsPlain,   // no parameters
  fsLayout,  // tLayoutParams of the given shape
  fsLimit,   // tLimitAndFill with N of at most LimitDigits characters
};

// NameLength leaves out the "@" and must equal the length of the keyword's name in KeywordNames,
// or letters would be left over or swallowed. Shape counts only for fsLayout and LimitDigits only
// for fsLimit.
struct tFieldForm {
  tFieldHandler Handler = nullptr;
  uint8_t NameLength = 0;
  tFieldSyntax Syntax = fsPlain;
  tParamShape Shape = psWidth;
  uint8_t LimitDigits = 0;
};

tFieldForm Plain(tFieldHandler handler, uint8_t nameLength) {
  return {handler, nameLength, fsPlain, psWidth, 0};
}
tFieldForm Layout(tFieldHandler handler, uint8_t nameLength, tParamShape shape) {
  return {handler, nameLength, fsLayout, shape, 0};
}
tFieldForm Limit(tFieldHandler handler, uint8_t nameLength, uint8_t digits) {
  return {handler, nameLength, fsLimit, psWidth, digits};
}

tFieldForm FormOf(tKeyword kw) {
  switch (kw) {
    case kwQueue: return Plain(QueueField, 5);
    case kwVersion: return Plain(VersionField, 7);
    case kwTime: return Plain(TimeField, 4);
    case kwDate: return Plain(DateField, 4);
    case kwDayOfWeek: return Plain(DayOfWeekField, 9);
    case kwMainAka: return Plain(MainAkaField, 7);
    case kwNode: return Layout(NodeField, 4, psWidth);
    case kwMSize: return Layout(MSizeField, 5, psKindsUnit);
    case kwTSize: return Layout(TSizeField, 5, psKindsUnit);
    case kwPercent: return Plain(PercentField, 7);
    case kwFlags: return Plain(FlagsField, 5);
    case kwFDays: return Limit(FDaysField, 5, 2);
    case kwCDays: return Layout(CDaysField, 5, psWidth);
    case kwFromDay: return Plain(FromDayField, 7);
    case kwCDayTime: return Limit(CDayTimeField, 8, 3);
    case kwPFlags: return Plain(PFlagsField, 6);
    case kwDLetter: return Plain(DLetterField, 7);
    case kwDSize: return Layout(DSizeField, 5, psUnit);
    case kwDFree: return Layout(DFreeField, 5, psUnit);
    case kwDLabel: return Plain(DLabelField, 6);
    case kwCFiles: return Layout(CFilesField, 6, psKinds);
    case kwTFiles: return Layout(TFilesField, 6, psKinds);
    case kwDfs: return Plain(DfsField, 3);
    case kwDPercent: return Plain(DPercentField, 8);
    case kwNone: case kwEnd: case kwIf: case kwQueueBegin: case kwDrvInfoBegin:
      break;
  }
  // The null Handler of an empty form is what makes ReadField refuse the keyword.
  return tFieldForm();
}

}  // namespace

bool ReadField(tKeyword kw, const std::string& line, size_t pos, tFieldSpec& field) {
  // A block keyword is not a field: nothing to expand, the "@" stays text.
  // A position before the line's first character cannot hold an "@".
  const tFieldForm form = FormOf(kw);
  if (form.Handler == nullptr || pos == 0) return false;
  // Clears what an earlier read left. If parsing then fails, Handler is already set while Consumed
  // is still 0, so callers must go by the return value.
  field = tFieldSpec();
  field.Handler = form.Handler;
  const tFieldLine text(line, pos);
  switch (form.Syntax) {
    case fsPlain:
      // For "@TIME" at 1 this is 4: ReadLinePlan moves p to 5, the "E", and its loop steps on to
      // 6.
      field.Consumed = form.NameLength;
      return true;
    case fsLayout:
      if (!ParseLayoutParams(text, form.NameLength, form.Shape, field.Layout))
        return false;
      field.Consumed = field.Layout.Consumed;
      return true;
    case fsLimit:
      if (!ParseLimitAndFill(text, form.NameLength + 1u, form.LimitDigits, field.Limit))
        return false;
      field.Consumed = static_cast<uint8_t>(field.Limit.Close);
      return true;
  }
  return false;
}

FieldResult ExpandField(tKeyword kw, const std::string& line, size_t pos) {
  FieldResult result;
  tFieldSpec field;
  // A refused field returns the defaults: not Ok, no text, nothing consumed.
  if (!ReadField(kw, line, pos, field)) return result;
  result.Ok = true;
  tLineText text;
  AppendField(field, text);
  result.Text = text.str();
  result.Consumed = field.Consumed;
  return result;
}
