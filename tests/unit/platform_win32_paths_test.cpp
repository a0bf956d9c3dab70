/*
 * Checks the pure path and size arithmetic behind the Win32 host, with no system call in the
 * tests. Search patterns are split into the directory they list, and plain names are told from
 * those that need a real search. Sizes and cluster counts given as 32-bit parts are joined into
 * 64-bit byte counts.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/win32/api/win32_paths.h"
#include "support/case_names.h"

namespace {

// The trailing backslash matters: on Windows "C:" alone means the current directory of that drive,
// not its root.
TEST(Win32Paths, DriveRootIsLetterColonBackslash) {
  EXPECT_EQ(DriveRoot('C'), "C:\\");
  EXPECT_EQ(DriveRoot('Z'), "Z:\\");
}

struct tPatternCase {
  const char* Pattern;
  const char* Directory;
};

void PrintTo(const tPatternCase& c, std::ostream* os) { *os << c.Pattern; }

class Win32PatternDirectory : public testing::TestWithParam<tPatternCase> {};

TEST_P(Win32PatternDirectory, NamesTheDirectoryThatIsListed) {
  EXPECT_EQ(DirectoryOfPattern(GetParam().Pattern), GetParam().Directory);
}

// A root keeps its backslash, since dropping it would name another directory. "C:*.MSG" stays
// relative to the drive, and a pattern without a directory gives ".". Both kinds of slash
// separate.
INSTANTIATE_TEST_SUITE_P(
    Cases, Win32PatternDirectory,
    testing::Values(tPatternCase{"C:\\FIDO\\OUTBOUND\\*.*", "C:\\FIDO\\OUTBOUND"},
                    tPatternCase{"C:\\FIDO\\OUTBOUND.*", "C:\\FIDO"},
                    tPatternCase{"C:\\*.*", "C:\\"},
                    tPatternCase{"\\*.*", "\\"},
                    tPatternCase{"C:*.MSG", "C:"},
                    tPatternCase{"*.PKT", "."},
                    tPatternCase{"Z:/tmp/out/*.?UT", "Z:/tmp/out"},
                    tPatternCase{"\\\\SERVER\\SHARE\\OUT\\*.*",
                                 "\\\\SERVER\\SHARE\\OUT"}),
    VNT_CASE_NAMES([](const tPatternCase& c) { return std::string(c.Pattern); }));

struct tOneEntryCase {
  const char* Pattern;
  // False is the answer whenever the name could mean something other than one entry spelt exactly
  // so.
  bool Direct;  // asked of by an attribute query rather than searched
};

void PrintTo(const tOneEntryCase& c, std::ostream* os) { *os << c.Pattern; }

class Win32OneEntryPattern : public testing::TestWithParam<tOneEntryCase> {};

TEST_P(Win32OneEntryPattern, OnlyAPlainNameIsAskedOfDirectly) {
  EXPECT_EQ(NamesOneEntry(GetParam().Pattern), GetParam().Direct);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Win32OneEntryPattern,
    testing::Values(tOneEntryCase{"C:\\FIDO\\OUT\\01F40064.SU0", true},
                    tOneEntryCase{"/fido/files/report.zip", true},
                    tOneEntryCase{"Z:\\fido/out\\nodelist", true},
                    tOneEntryCase{"FILE.TIC", true},
                    tOneEntryCase{"C:\\FIDO\\OUT\\*.SU0", false},
                    tOneEntryCase{"C:\\FIDO\\OUT\\01F4006?.SU0", false},
                    tOneEntryCase{"C:\\FIDO\\OUT\\", false},
                    tOneEntryCase{"C:\\", false},
                    tOneEntryCase{"C:FILE.ZIP", false},
                    tOneEntryCase{"C:\\FILES\\FILE.ZIP:extra", false},
                    tOneEntryCase{"C:\\FILES\\LONGNA~1.ZIP", false},
                    tOneEntryCase{"C:\\FILES\\FILE.", false},
                    tOneEntryCase{"C:\\FILES\\FILE.ZIP ", false},
                    tOneEntryCase{"C:\\FILES\\..", false},
                    tOneEntryCase{"C:\\FILES\\nul", false},
                    tOneEntryCase{"C:\\FILES\\COM1.TXT", false},
                    tOneEntryCase{"C:\\FILES\\COM10.TXT", true},
                    tOneEntryCase{"C:\\FILES\\CONSOLE.LOG", true},
                    tOneEntryCase{"\\\\SERVER\\SHARE", false},
                    tOneEntryCase{"\\\\?\\C:\\FILES\\FILE.ZIP", false},
                    tOneEntryCase{"//server/share/file.zip", false}),
    VNT_CASE_NAMES([](const tOneEntryCase& c) { return std::string(c.Pattern); }));

// The high half comes first and counts units of 2^32, so FileSizeOf(3, 0) is 12884901888. A low
// half with its top bit set must not be sign-extended.
TEST(Win32Paths, FileSizesAboveFourGigabytesKeepTheirHighHalf) {
  EXPECT_EQ(FileSizeOf(0, 0xFFFFFFFFu), 4294967295ll);
  EXPECT_EQ(FileSizeOf(3, 0), 3ll * 4294967296ll);
  EXPECT_EQ(FileSizeOf(0, 0xC0000000u), 3221225472ll);  // 3 GiB, not negative
}

TEST(Win32Paths, ClusterCountsBecomeBytesWithoutWrapping) {
  // 8 sectors of 512 bytes, 2^24 clusters: 64 GiB.
  EXPECT_EQ(ClusterBytes(1u << 24, 8, 512), 68719476736ll);
  EXPECT_EQ(ClusterBytes(0, 8, 512), 0);
  // Three such factors come near 2^96, so the result must stop at INT64_MAX.
  EXPECT_EQ(ClusterBytes(0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu), INT64_MAX);
}

}  // namespace
