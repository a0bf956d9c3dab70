// The numbering of stored messages over any directory: the next number is
// above every numbered message there and never names an existing message.
#include "platform/platform.h"
#include "report/message_number.h"
#include "support/invariants.h"
#include "support/memory_platform.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  tFuzzEnvironment env;
  env.Host.AddDirectory("/fido/netmail");
  // One entry a line: "d" and a name for a directory, otherwise a file.
  const std::string input(reinterpret_cast<const char*>(data), size);
  size_t at = 0;
  while (at < input.size()) {
    size_t end = input.find('\n', at);
    if (end == std::string::npos) end = input.size();
    const std::string line = input.substr(at, end - at);
    at = end + 1;
    if (line.empty()) continue;
    if (line[0] == 'd')
      env.Host.AddDirectory("/fido/netmail/" + line.substr(1));
    else
      env.Host.AddFile("/fido/netmail/" + line, "");
  }
  const uint32_t next = NextMessageNumber("/fido/netmail");
  FUZZ_CHECK(next >= FirstMessageNumber);
  if (next <= MaxMessageNumber) {
    const tMemoryNode* taken = env.Host.Find(MessageFileName("/fido/netmail", next));
    FUZZ_CHECK(!taken || taken->Directory);  // a directory there is not a message
  }
  return 0;
}
