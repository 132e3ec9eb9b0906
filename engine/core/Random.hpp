#pragma once
// The engine's seeded random numbers. Range over integers excludes the upper bound; over floats it
// includes both bounds.
//
// The streams belong to the running runtime. The global range (Range, value, NextUInt) is one
// stream; a consumer that must not shift anyone else's sequence (traffic, AI, ...) draws from its
// own named stream, derived from the runtime's seed and its name. InitState reseeds them all; a
// new runtime starts unseeded, with every stream at its first value.
#include <cstdint>
#include <string_view>

namespace engine {

// One xorshift128 sequence.
class RandomStream {
 public:
  // The engine's unseeded start.
  RandomStream() = default;
  explicit RandomStream(std::uint32_t seed) { Seed(seed); }

  void Seed(std::uint32_t seed);
  std::uint32_t NextUInt();
  int Range(int minInclusive, int maxExclusive);
  float Range(float minInclusive, float maxInclusive);
  // In [0, 1].
  float value();

 private:
  std::uint32_t x_ = 123456789u, y_ = 362436069u, z_ = 521288629u, w_ = 88675123u;
};

class Random {
 public:
  static void InitState(std::uint32_t seed);
  static int Range(int minInclusive, int maxExclusive);
  static float Range(float minInclusive, float maxInclusive);
  // In [0, 1].
  static float value();
  static std::uint32_t NextUInt();

  // The consumer's own stream in the running runtime, made on first use.
  static RandomStream& Stream(std::string_view consumer);
};

}  // namespace engine
