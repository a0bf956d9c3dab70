// The serial of a MSGID line: eight capital hexadecimal digits that no other
// report of the node carries, made without any state kept between runs.
#pragma once

#include <cstdint>
#include <string>

// The upper 21 bits count minutes since 1970 (UTC), which repeat only after
// 2^21 minutes, almost four years; the lower 11 bits are the low bits of the
// process number. Two reports share a serial only when they are made in the
// same minute by processes whose numbers agree in their low 11 bits.
std::string MsgIdSerial(int64_t universalSeconds, uint32_t processNumber);

// The serial of a report made now by this process.
std::string CurrentMsgIdSerial();
