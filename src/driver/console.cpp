#include "driver/console.h"

#include "config/text.h"
#include "platform/platform.h"

namespace {
uint8_t Attribute = 0x07;
uint8_t ShownAttribute = 0x07;  // what the console was last told

// The console is told of an attribute only when bytes are shown in it, so
// the steps of one colour change never reach it.
void Show(const char* bytes, size_t size) {
  if (Attribute != ShownAttribute) {
    Platform().ConsoleSetAttribute(Attribute);
    ShownAttribute = Attribute;
  }
  Platform().ConsoleWrite(bytes, size);
}

void ShowLineEnd() {
  Show("", 0);
  Platform().ConsoleEndLine();
}

bool IsWarning(const std::string& text) {
  const std::string prefix = WarningPrefix();
  return text.compare(0, prefix.size(), prefix) == 0;
}
}  // namespace

std::string ColourEscape(uint8_t a) {
  std::string s(1, '\0');
  s += static_cast<char>(a);
  return s;
}

std::string WarningPrefix() { return ColourEscape(0x06) + "   \x10 "; }

void ResetConsole() {
  Attribute = 0x07;
  ShownAttribute = 0x07;
}

uint8_t TextAttribute() { return Attribute; }

void SetTextColor(uint8_t c) {
  Attribute = static_cast<uint8_t>((Attribute & 0xF0) | (c & 0x0F));
}

void SetTextBackground(uint8_t c) {
  Attribute = static_cast<uint8_t>((c << 4) | (Attribute & 0x0F));
}

void WriteColoured(const std::string& text) {
  if (text.empty()) return;
  bool escapePending = false;
  std::string run;  // bytes shown in the current attribute
  // A console text holds at most 255 bytes, escapes included; the rest is cut.
  for (const char byte : CutText(text, MaxConsoleText)) {
    if (escapePending) {
      if (!run.empty()) Show(run.data(), run.size());
      run.clear();
      const uint8_t a = static_cast<uint8_t>(byte);
      SetTextColor(a & 0x0F);
      SetTextBackground((a & 0x70) >> 4);
      escapePending = false;
    } else if (byte == '\0') {
      escapePending = true;
    } else {
      run += byte;
    }
  }
  if (!run.empty()) Show(run.data(), run.size());
  SetTextColor(7);
  SetTextBackground(0);
}

void WriteColouredLine(const std::string& text) {
  const bool warning = IsWarning(text);
  if (warning) Platform().ConsoleWarning(true);
  WriteColoured(text);
  ShowLineEnd();
  if (warning) Platform().ConsoleWarning(false);
}

void RingBell(size_t count) { Platform().ConsoleBell(count); }
