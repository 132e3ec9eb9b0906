#pragma once
// The checksum file beside each file of the file store. The save format cannot carry a checksum of
// its own (the reference reader must go on reading our files), so `<file>.sum` holds one line,
// "crc32 <8 hex digits> <size in bytes>", of the file's bytes. A file without one, such as a file
// the reference writer made, reads unchecked; a file that does not match its checksum is damaged.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

class FileChecksum {
 public:
  // `<file>.sum`.
  static std::filesystem::path SidecarOf(const std::filesystem::path& file);
  // The sidecar's text for these bytes.
  static std::string Text(std::string_view bytes);
  // Whether a sidecar's text describes these bytes; false for a text that is no sidecar.
  static bool Matches(std::string_view sidecar, std::string_view bytes);
  // The largest sidecar worth reading.
  static constexpr std::size_t kMaxBytes = 64;

  // CRC-32 (IEEE 802.3, as zlib computes it): every burst of up to 32 changed bits is caught.
  static std::uint32_t Crc32(std::string_view bytes);
};
