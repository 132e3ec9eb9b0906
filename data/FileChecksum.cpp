/*
 * Computes a CRC-32 through a table filled at compile time, and checks a sidecar by building the
 * expected text again and comparing the two whole.
 */
#include "data/FileChecksum.hpp"

#include <array>

#include <fmt/format.h>

namespace {

constexpr std::array<std::uint32_t, 256> kCrcTable = [] {
  std::array<std::uint32_t, 256> table{};
  for (std::uint32_t n = 0; n < 256; ++n) {
    std::uint32_t c = n;
    // The reflected polynomial: the low bit leaves first, as in Crc32's right shifts.
    for (int bit = 0; bit < 8; ++bit) c = (c & 1u) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    table[n] = c;
  }
  return table;
}();

}  // namespace

std::filesystem::path FileChecksum::SidecarOf(const std::filesystem::path& file) {
  std::filesystem::path sidecar = file;
  sidecar += ".sum";
  return sidecar;
}

std::uint32_t FileChecksum::Crc32(std::string_view bytes) {
  std::uint32_t c = 0xFFFFFFFFu;
  for (const char b : bytes) c = kCrcTable[(c ^ static_cast<std::uint8_t>(b)) & 0xFFu] ^ (c >> 8);
  return c ^ 0xFFFFFFFFu;
}

std::string FileChecksum::Text(std::string_view bytes) {
  return fmt::format("crc32 {:08x} {}\n", Crc32(bytes), bytes.size());
}

// An exact comparison: a missing final newline or uppercase hex digits already count as a
// mismatch.
bool FileChecksum::Matches(std::string_view sidecar, std::string_view bytes) { return sidecar == Text(bytes); }
