/*
 * Builds the raw replies of OS/2 system calls byte by byte and checks what the decoders make of
 * them. The builders lay down little-endian fields through Put16 and Put32, and each test passes
 * the buffer together with its size. Besides well-formed replies, the tests pass ones that are cut
 * short or whose length fields claim more than is there; the decoders must then fall back to a
 * fixed answer or keep to the bytes they have.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/os2/os2_replies.h"

namespace {

using tBytes = std::vector<unsigned char>;

// Low byte first, whatever the host's own order: 0x1234 becomes 34 12. Bits above the sixteenth
// are dropped.
void Put16(tBytes& b, uint32_t v) {
  b.push_back(v & 0xFF);
  b.push_back((v >> 8) & 0xFF);
}

// Low half first, so 0x12345678 becomes 78 56 34 12.
void Put32(tBytes& b, uint32_t v) {
  Put16(b, v & 0xFFFF);
  Put16(b, v >> 16);
}

// An FSQBUFFER2 of a local drive: "C:", then the driver's name.
tBytes AttachReply(const std::string& device, const std::string& driver) {
  // Four 16-bit words take bytes 0 to 7, then each name follows with a closing zero that its
  // length does not count. For "C:" the device is at 8 and the driver's name at 11.
  tBytes b;
  Put16(b, 3);  // local drive
  Put16(b, static_cast<uint32_t>(device.size()));
  Put16(b, static_cast<uint32_t>(driver.size()));
  Put16(b, 0);
  b.insert(b.end(), device.begin(), device.end());
  b.push_back(0);
  b.insert(b.end(), driver.begin(), driver.end());
  b.push_back(0);
  b.resize(100, 0);  // the reply buffer's size
  return b;
}

TEST(Os2Replies, FileSystemNameIsTheDriverNameAfterTheDevice) {
  const tBytes hpfs = AttachReply("C:", "HPFS");
  EXPECT_EQ(Os2FileSystemName(hpfs.data(), hpfs.size()), "HPFS");
  const tBytes jfs = AttachReply("D:", "JFS");
  EXPECT_EQ(Os2FileSystemName(jfs.data(), jfs.size()), "JFS");
}

TEST(Os2Replies, FileSystemNameOfABrokenReplyIsUnknown) {
  tBytes lying = AttachReply("C:", "FAT");
  // Byte 4 is the low byte of the driver's length; 200 reaches past the 100-byte reply.
  lying[4] = 200;  // a driver name longer than the reply
  EXPECT_EQ(Os2FileSystemName(lying.data(), lying.size()), "Unknown");
  const tBytes noDriver = AttachReply("C:", "");
  EXPECT_EQ(Os2FileSystemName(noDriver.data(), noDriver.size()), "Unknown");
  // Five bytes end inside the length words, before either name.
  EXPECT_EQ(Os2FileSystemName(noDriver.data(), 5), "Unknown");
  EXPECT_EQ(Os2FileSystemName(nullptr, 0), "Unknown");
}

tBytes AllocationReply(uint32_t sectorsPerUnit, uint32_t units, uint32_t free,
                       uint32_t bytesPerSector) {
  // Four 32-bit fields and one 16-bit field, packed without padding: 18 bytes.
  tBytes b;
  Put32(b, 0);
  Put32(b, sectorsPerUnit);
  Put32(b, units);
  Put32(b, free);
  Put16(b, bytesPerSector);
  return b;
}

TEST(Os2Replies, AllocationSpaceInSixtyFourBits) {
  // 64 sectors of 512 bytes per unit, 2^20 units: 32 GiB, past 32 bits.
  const tBytes big = AllocationReply(64, 1u << 20, 1u << 19, 512);
  int64_t total = 0, free = 0;
  ASSERT_TRUE(Os2AllocationSpace(big.data(), big.size(), total, free));
  EXPECT_EQ(total, 34359738368ll);
  EXPECT_EQ(free, 17179869184ll);
  // A reply of the largest counts never wraps.
  const tBytes most = AllocationReply(0xFFFFFFFFu, 0xFFFFFFFFu, 0, 0xFFFF);
  ASSERT_TRUE(Os2AllocationSpace(most.data(), most.size(), total, free));
  EXPECT_EQ(total, INT64_MAX);
  EXPECT_EQ(free, 0);
}

TEST(Os2Replies, ShortAllocationReplyGivesMinusOne) {
  const tBytes cut = AllocationReply(1, 2, 3, 512);
  int64_t total = 0, free = 0;
  // With 17 of the 18 bytes the call fails, and both results, set to 0 beforehand, must become -1.
  EXPECT_FALSE(Os2AllocationSpace(cut.data(), cut.size() - 1, total, free));
  EXPECT_EQ(total, -1);
  EXPECT_EQ(free, -1);
}

// The length is passed apart from the text so that a test can make it lie. After the serial number
// and the length byte, 12 of the 17 bytes are left: eleven characters and a zero.
tBytes LabelReply(const std::string& label, unsigned char length) {
  tBytes b;
  Put32(b, 0x12345678);  // serial number
  b.push_back(length);
  b.insert(b.end(), label.begin(), label.end());
  b.resize(17, 0);
  return b;
}

TEST(Os2Replies, VolumeLabel) {
  const tBytes label = LabelReply("FIDO", 4);
  EXPECT_EQ(Os2VolumeLabel(label.data(), label.size()), "FIDO");
  const tBytes none = LabelReply("", 0);
  EXPECT_EQ(Os2VolumeLabel(none.data(), none.size()), "");
  const tBytes lying = LabelReply("ELEVENCHARS", 250);
  EXPECT_EQ(Os2VolumeLabel(lying.data(), lying.size()), "ELEVENCHARS");
  // Six bytes hold the length 4 but just the "F" of the label; the answer is empty, not the part
  // that is there.
  EXPECT_EQ(Os2VolumeLabel(label.data(), 6), "");
}

// Each argument is the smaller one once, so the order in which they are passed cannot decide the
// result.
TEST(Os2Replies, AvailableMemoryIsTheSmallerFigure) {
  EXPECT_EQ(Os2AvailableMemory(64u << 20, 400u << 20), 64u << 20);
  EXPECT_EQ(Os2AvailableMemory(900u << 20, 480u << 20), 480u << 20);
}

}  // namespace
