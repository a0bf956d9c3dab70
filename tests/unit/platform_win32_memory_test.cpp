/*
 * Checks the arithmetic that reduces 64-bit memory counts to one 32-bit figure: the smaller of
 * free address space and of physical memory plus page file, capped at UINT32_MAX.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "platform/win32/api/memory_figure.h"
#include "support/case_names.h"

namespace {

struct tMemoryCase {
  const char* What;
  uint64_t FreeVirtual, FreePhysical, FreePageFile;
  uint32_t Expected;
};

void PrintTo(const tMemoryCase& c, std::ostream* os) { *os << c.What; }

const uint64_t GiB = 1024ull * 1024 * 1024;

class Win32MemoryFigure : public testing::TestWithParam<tMemoryCase> {};

TEST_P(Win32MemoryFigure, IsTheSmallerFigureCappedTo32Bits) {
  const tMemoryCase& c = GetParam();
  EXPECT_EQ(AvailableMemoryOf(c.FreeVirtual, c.FreePhysical, c.FreePageFile),
            c.Expected)
      << c.What;
}

// In the second case 1000000 + 234567 = 1234567 is below the 5000000 of address space and wins. 4
// GiB is 4294967296, one above UINT32_MAX, so it is capped. UINT64_MAX + 10 would wrap to 9 in
// plain 64-bit arithmetic, and the cap must still come out.
INSTANTIATE_TEST_SUITE_P(
    Cases, Win32MemoryFigure,
    testing::Values(
        tMemoryCase{"address space is the limit", 1000000, 800000, 700000,
                    1000000},
        tMemoryCase{"physical plus page file is the limit", 5000000, 1000000,
                    234567, 1234567},
        tMemoryCase{"a 64-bit process with plenty of memory", 128 * 1024 * GiB,
                    16 * GiB, 8 * GiB, UINT32_MAX},
        tMemoryCase{"exactly 4 GiB is one byte too many", 4 * GiB, 4 * GiB, 0,
                    UINT32_MAX},
        tMemoryCase{"the sum never wraps", UINT64_MAX, UINT64_MAX, 10,
                    UINT32_MAX},
        tMemoryCase{"nothing left", 0, 5000, 5000, 0}),
    VNT_CASE_NAMES([](const tMemoryCase& c) { return std::string(c.What); }));

}  // namespace
