#pragma once
// The engine's seeded random numbers. Range over integers excludes the upper bound; over floats it
// includes both bounds. One global stream (xorshift128), seeded by InitState; tests seed it.
#include <cstdint>

namespace engine {

class Random {
 public:
  static void InitState(std::uint32_t seed);
  static int Range(int minInclusive, int maxExclusive);
  static float Range(float minInclusive, float maxInclusive);
  // In [0, 1].
  static float value();
  static std::uint32_t NextUInt();
};

}  // namespace engine
