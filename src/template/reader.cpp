#include "template/reader.h"

#include <memory>

#include "config/config.h"
#include "driver/fatal.h"
#include "driver/log.h"
#include "driver/memory_guard.h"
#include "platform/platform.h"
#include "template/template_state.h"

namespace {
constexpr size_t MaxTemplateLine = 255;
constexpr char CarriageReturn = 0x0D;
constexpr char LineFeed = 0x0A;
constexpr char EndOfFile = 0x1A;

// The template's line rule: a line ends at CR LF, at CR alone or at LF
// alone (a template written with a Unix editor reads as one written with
// CR LF), Ctrl-Z ends the file, and only the first 255 characters of a line
// are kept.
class tTemplateLines {
 public:
  explicit tTemplateLines(std::unique_ptr<tFile> file) : File(std::move(file)) {}

  // False when the file could not be read to its end.
  bool ReadAll() {
    char buffer[16384];
    for (;;) {
      const long got = File->Read(buffer, sizeof buffer);
      if (got < 0) return Finish(false);
      if (got == 0) return Finish(true);
      for (long i = 0; i < got; ++i) {
        const char c = buffer[i];
        if (c == EndOfFile) return Finish(true);
        if (c == LineFeed) {
          if (!AfterCarriageReturn) EndLine();  // LF after CR ends nothing more
          AfterCarriageReturn = false;
          continue;
        }
        AfterCarriageReturn = false;
        if (c == CarriageReturn) {
          EndLine();
          AfterCarriageReturn = true;
          continue;
        }
        LineStarted = true;
        if (Line.size() < MaxTemplateLine) Line += c;
      }
    }
  }

 private:
  bool Finish(bool complete) {
    if (LineStarted) EndLine();  // the last line needs no line end
    File->Close();
    return complete;
  }

  void EndLine() {
    if (MemoryShort(sizeof(std::string) + Line.size())) {
      File->Close();
      StopOutOfMemory(mpTemplateLine);
    }
    TemplateState().Lines.push_back(Line);
    Line.clear();
    LineStarted = false;
  }

  std::unique_ptr<tFile> File;
  std::string Line;
  bool LineStarted = false;
  bool AfterCarriageReturn = false;
};
}  // namespace

void ReadTemplate() {
  tTemplateState& s = TemplateState();
  s.Lines.clear();
  s.Plans.clear();
  const std::string name = Config ? Config->Template : std::string();
  std::unique_ptr<tFile> file = Platform().OpenFile(name, tOpenMode::Read);
  if (!file) {
    LogLine("\x10 Can't open template file " + name, 0);
    FatalError("Can't open template file " + name, 14);
  }
  // A read error keeps the lines read so far: the report is still made,
  // and the log says that the template was cut short.
  if (!tTemplateLines(std::move(file)).ReadAll())
    LogLine("\x10 Can't read template file " + name, 0);
  s.CurrentLine = 0;
}

void ReleaseTemplate() {
  tTemplateState& s = TemplateState();
  std::vector<std::string>().swap(s.Lines);
  std::vector<tLinePlan>().swap(s.Plans);
  s.LineText.clear();
  s.CurrentLine = 0;
  s.HoldLine = false;
}
