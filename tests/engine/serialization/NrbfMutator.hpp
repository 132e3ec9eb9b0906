#pragma once
// Random edits of valid streams for the fuzz loops: bit flips, bytes and 32-bit numbers that sit on
// the edges parsers get wrong (record types, 0, -1, sign and size limits), cut, repeated and removed
// runs. Seeded, so a failing round can be replayed.
#include <cstdint>
#include <random>
#include <string>

namespace tarmac::test {

class NrbfMutator {
 public:
  explicit NrbfMutator(std::uint32_t seed) : rng_(seed) {}

  std::uint32_t Below(std::uint32_t n) { return n == 0 ? 0 : static_cast<std::uint32_t>(rng_() % n); }

  void Mutate(std::string& s) {
    if (s.empty()) {
      s.push_back(static_cast<char>(Below(256)));
      return;
    }
    const auto at = Below(static_cast<std::uint32_t>(s.size()));
    switch (Below(7)) {
      case 0: s[at] = static_cast<char>(s[at] ^ (1 << Below(8))); break;
      case 1: s[at] = static_cast<char>(kBytes[Below(sizeof kBytes)]); break;
      case 2: {
        const std::uint32_t v = kNumbers[Below(sizeof kNumbers / sizeof kNumbers[0])];
        for (std::uint32_t i = 0; i < 4 && at + i < s.size(); ++i) s[at + i] = static_cast<char>(v >> (8 * i));
        break;
      }
      case 3: s.resize(at); break;
      case 4: s.erase(at, 1 + Below(16)); break;
      case 5: s.insert(at, s.substr(Below(static_cast<std::uint32_t>(s.size())), 1 + Below(32))); break;
      default: s[at] = static_cast<char>(Below(256)); break;
    }
  }

 private:
  static constexpr unsigned char kBytes[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 0x7f, 0x80, 0xfe, 0xff};
  static constexpr std::uint32_t kNumbers[] = {0, 1, 2, 3, 4, 7, 8, 0xFFFFFFFFu, 0xFFFFFFFEu, 0x7FFFFFFFu, 0x80000000u, 255,
                                               256, 65535, 1u << 20, 1u << 24};
  std::mt19937 rng_;
};

}  // namespace tarmac::test
