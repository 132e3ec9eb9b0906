#include "engine/core/Random.hpp"

namespace engine {

namespace {
struct State {
  std::uint32_t x, y, z, w;
};
State state{123456789u, 362436069u, 521288629u, 88675123u};
}  // namespace

void Random::InitState(std::uint32_t seed) {
  // Spread the seed over the four words with the usual multiplier so nearby seeds differ at once.
  state.x = seed;
  state.y = state.x * 1812433253u + 1u;
  state.z = state.y * 1812433253u + 1u;
  state.w = state.z * 1812433253u + 1u;
}

std::uint32_t Random::NextUInt() {
  const std::uint32_t t = state.x ^ (state.x << 11);
  state.x = state.y;
  state.y = state.z;
  state.z = state.w;
  state.w = state.w ^ (state.w >> 19) ^ t ^ (t >> 8);
  return state.w;
}

int Random::Range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
  return static_cast<int>(minInclusive + static_cast<std::int64_t>(NextUInt() % span));
}

float Random::value() { return static_cast<float>(NextUInt() & 0x7FFFFFu) / static_cast<float>(0x7FFFFFu); }

float Random::Range(float minInclusive, float maxInclusive) {
  const float t = value();
  return minInclusive + (maxInclusive - minInclusive) * t;
}

}  // namespace engine
