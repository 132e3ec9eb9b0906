/*
 * Checks the checksum text kept beside a save file, from the CRC-32 value itself to how strictly
 * that text is compared.
 */
#include "data/FileChecksum.hpp"

#include <gtest/gtest.h>

#include <string>

namespace tarmac::test {
namespace {

TEST(FileChecksum, IsTheStandardCrc32WithTheSize) {
  EXPECT_EQ(FileChecksum::Crc32("123456789"), 0xCBF43926u);  // the check value of CRC-32
  EXPECT_EQ(FileChecksum::Crc32(""), 0u);
  // The text holds the sum in lower-case hexadecimal, then the number of bytes, here 9, and ends
  // with a line break.
  EXPECT_EQ(FileChecksum::Text("123456789"), "crc32 cbf43926 9\n");
}

TEST(FileChecksum, EveryFlippedByteAndEveryCutIsCaught) {
  const std::string bytes = "\x00\x01\x00\x00\x00\xff\xff\xff\xff\x01 a stream with a text\x0b";
  const std::string sidecar = FileChecksum::Text(bytes);
  EXPECT_TRUE(FileChecksum::Matches(sidecar, bytes));
  for (std::size_t at = 0; at < bytes.size(); ++at) {
    for (const char flip : {'\x01', '\x80', '\xff'}) {
      std::string damaged = bytes;
      damaged[at] = static_cast<char>(damaged[at] ^ flip);
      EXPECT_FALSE(FileChecksum::Matches(sidecar, damaged)) << "byte " << at;
    }
    EXPECT_FALSE(FileChecksum::Matches(sidecar, bytes.substr(0, at)));
  }
  EXPECT_FALSE(FileChecksum::Matches("", bytes));
  // The comparison is exact: one more line break at the end is enough to refuse.
  EXPECT_FALSE(FileChecksum::Matches(sidecar + "\n", bytes));
}

}  // namespace
}  // namespace tarmac::test
