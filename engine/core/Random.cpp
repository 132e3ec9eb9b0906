#include "engine/core/Random.hpp"

#include <map>
#include <string>

#include "engine/core/PerRuntime.hpp"

namespace engine {

namespace {
// Held in a map so a stream handed out stays where it is while others are added.
struct Streams {
  std::uint32_t seed = 0;
  RandomStream global;
  std::map<std::string, RandomStream, std::less<>> named;
};

Streams& Current() { return PerRuntime<Streams>::Get(); }

// A named stream's seed: the runtime's seed mixed with the name (FNV-1a), so that streams differ
// from each other and from the global one.
std::uint32_t SeedOf(std::uint32_t seed, std::string_view name) {
  std::uint32_t hash = 2166136261u;
  for (const char c : name) hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
  return seed ^ hash;
}
}  // namespace

void RandomStream::Seed(std::uint32_t seed) {
  // Spread the seed over the four words with the usual multiplier so nearby seeds differ at once.
  x_ = seed;
  y_ = x_ * 1812433253u + 1u;
  z_ = y_ * 1812433253u + 1u;
  w_ = z_ * 1812433253u + 1u;
}

std::uint32_t RandomStream::NextUInt() {
  const std::uint32_t t = x_ ^ (x_ << 11);
  x_ = y_;
  y_ = z_;
  z_ = w_;
  w_ = w_ ^ (w_ >> 19) ^ t ^ (t >> 8);
  return w_;
}

int RandomStream::Range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
  return static_cast<int>(minInclusive + static_cast<std::int64_t>(NextUInt() % span));
}

float RandomStream::value() { return static_cast<float>(NextUInt() & 0x7FFFFFu) / static_cast<float>(0x7FFFFFu); }

float RandomStream::Range(float minInclusive, float maxInclusive) {
  const float t = value();
  return minInclusive + (maxInclusive - minInclusive) * t;
}

void Random::InitState(std::uint32_t seed) {
  Streams& streams = Current();
  streams.seed = seed;
  streams.global.Seed(seed);
  for (auto& [name, stream] : streams.named) stream.Seed(SeedOf(seed, name));
}

int Random::Range(int minInclusive, int maxExclusive) { return Current().global.Range(minInclusive, maxExclusive); }
float Random::Range(float minInclusive, float maxInclusive) {
  return Current().global.Range(minInclusive, maxInclusive);
}
float Random::value() { return Current().global.value(); }
std::uint32_t Random::NextUInt() { return Current().global.NextUInt(); }

RandomStream& Random::Stream(std::string_view consumer) {
  Streams& streams = Current();
  if (const auto found = streams.named.find(consumer); found != streams.named.end()) return found->second;
  return streams.named.emplace(std::string(consumer), RandomStream(SeedOf(streams.seed, consumer))).first->second;
}

}  // namespace engine
