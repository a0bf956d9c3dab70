/*
 * Packs the minute and the process number into 32 bits and prints them as hexadecimal, the last
 * digit first.
 */
#include "report/msgid_serial.h"

#include "platform/platform.h"

namespace {

constexpr unsigned ProcessBits = 11;
constexpr unsigned MinuteBits = 32 - ProcessBits;

}  // namespace

std::string MsgIdSerial(int64_t universalSeconds, uint32_t processNumber) {
  // Whole minutes, rounded down also before 1970; the cycle wraps them.
  int64_t whole = universalSeconds / 60;
  // Division truncates toward zero: -30 seconds gives 0, which this step turns into minute -1.
  if (universalSeconds % 60 < 0) --whole;
  const uint64_t minutes = static_cast<uint64_t>(whole);
  const uint32_t minutePart = static_cast<uint32_t>(minutes & ((1u << MinuteBits) - 1));
  const uint32_t processPart = processNumber & ((1u << ProcessBits) - 1);
  // Minute 3 and process 5 give 3 * 2048 + 5 = 6149, printed as 00001805.
  uint32_t serial = minutePart << ProcessBits | processPart;
  static const char Digits[] = "0123456789ABCDEF";
  std::string text(8, '0');
  for (int i = 7; i >= 0; --i, serial >>= 4) text[i] = Digits[serial & 15];
  return text;
}

std::string CurrentMsgIdSerial() {
  return MsgIdSerial(Platform().UniversalSeconds(), Platform().ProcessNumber());
}
