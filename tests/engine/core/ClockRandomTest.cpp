/*
 * Checks the two sources of values that would otherwise differ from run to run, the clock and the
 * random generator, by pinning them to fixed dates and seeds. Clock tests turn calendar dates into
 * tick counts and read a fixed time back. Random tests seed the global generator, draw from it or
 * from named streams, and compare sequences or bounds. The generator's state lives in the runtime,
 * so those tests run on the engine fixture, while the clock tests need none.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Clock.hpp"
#include "engine/core/Random.hpp"
#include "tests/support/EngineFixture.hpp"

namespace engine {
namespace {

struct DateCase {
  const char* name;
  int year, month, day, hour, minute, second;
  std::int64_t ticks;
};

class ClockFromDate : public ::testing::TestWithParam<DateCase> {};

TEST_P(ClockFromDate, GivesDotNetTicks) {
  const DateCase& c = GetParam();
  EXPECT_EQ(Clock::FromDate(c.year, c.month, c.day, c.hour, c.minute, c.second), c.ticks);
}

// FirstLeapDay has three years of 365 days before it, plus 31 + 28 = 59 days of year 4.
// CenturyLeapDay exists because 2000 divides by 400. TimeOfDay adds 47107 s to midnight. LastDay
// is midnight at the start of that day, not its end.
const DateCase dateCases[] = {
    {"FirstDay", 1, 1, 1, 0, 0, 0, 0},
    {"FirstLeapDay", 4, 2, 29, 0, 0, 0, (3 * 365 + 59) * Clock::TicksPerDay},
    {"UnixEpoch", 1970, 1, 1, 0, 0, 0, Clock::UnixEpochTicks},
    {"DefaultSaveDate", 1999, 1, 1, 0, 0, 0, 630'507'456'000'000'000},
    {"Millennium", 2000, 1, 1, 0, 0, 0, 630'822'816'000'000'000},
    {"CenturyLeapDay", 2000, 2, 29, 0, 0, 0, 630'822'816'000'000'000 + 59 * Clock::TicksPerDay},
    {"TimeOfDay", 2000, 1, 1, 13, 5, 7, 630'822'816'000'000'000 + (13 * 3600 + 5 * 60 + 7) * Clock::TicksPerSecond},
    {"LastDay", 9999, 12, 31, 0, 0, 0, 3'155'378'112'000'000'000},
};

INSTANTIATE_TEST_SUITE_P(Cases, ClockFromDate, ::testing::ValuesIn(dateCases),
                         [](const auto& row) { return std::string(row.param.name); });

TEST(Clock, FixedSourceIsReadAndAdvanced) {
  Clock::SetFixed(Clock::FromDate(2026, 6, 1));
  EXPECT_EQ(Clock::NowTicks(), Clock::FromDate(2026, 6, 1));
  Clock::Advance(24 * 3600 * Clock::TicksPerSecond);
  EXPECT_EQ(Clock::NowTicks(), Clock::FromDate(2026, 6, 2));
  EXPECT_EQ(Clock::UtcNowTicks(), Clock::NowTicks());
  // The fixed time is static state and would carry over into later tests in the same process.
  Clock::ResetSource();
}

// The streams belong to the running runtime.
class RandomTest : public tarmac::test::EngineTest {};

// Reseeds the global generator as a side effect, so two calls with one seed start from the same
// state.
std::vector<std::uint32_t> Draws(std::uint32_t seed) {
  Random::InitState(seed);
  std::vector<std::uint32_t> out;
  for (int i = 0; i < 16; ++i) out.push_back(Random::NextUInt());
  return out;
}

TEST_F(RandomTest, SameSeedSameSequence) {
  EXPECT_EQ(Draws(42), Draws(42));
  EXPECT_NE(Draws(42), Draws(43));
}

TEST_F(RandomTest, IntegerRangeExcludesTheUpperBound) {
  Random::InitState(1);
  std::set<int> seen;
  // 2000 draws over seven values make a missing one practically impossible, and the fixed seed
  // makes the outcome repeatable.
  for (int i = 0; i < 2000; ++i) {
    const int v = Random::Range(-3, 4);
    ASSERT_GE(v, -3);
    ASSERT_LT(v, 4);
    seen.insert(v);
  }
  EXPECT_EQ(seen.size(), 7u);  // every value of -3..3 turns up
}

TEST_F(RandomTest, FloatRangeStaysWithinBothBounds) {
  Random::InitState(2);
  for (int i = 0; i < 2000; ++i) {
    const float v = Random::Range(-0.25f, 0.25f);
    ASSERT_GE(v, -0.25f);
    // Unlike the integer range, the float range may return its upper bound, hence the non-strict
    // comparison.
    ASSERT_LE(v, 0.25f);
    const float u = Random::value();
    ASSERT_GE(u, 0.0f);
    ASSERT_LE(u, 1.0f);
  }
}

TEST_F(RandomTest, EmptyRangesGiveTheLowerBound) {
  Random::InitState(3);
  EXPECT_EQ(Random::Range(5, 5), 5);
  EXPECT_EQ(Random::Range(5.0f, 5.0f), 5.0f);
  // A reversed range counts as empty too and gives its first argument, although that is the larger
  // one.
  EXPECT_EQ(Random::Range(5, 2), 5);
}

// Takes the stream by reference so that the draws advance it; a copy would leave the original
// where it was.
std::vector<std::uint32_t> Take(RandomStream& stream, int count = 8) {
  std::vector<std::uint32_t> out;
  for (int i = 0; i < count; ++i) out.push_back(stream.NextUInt());
  return out;
}

TEST_F(RandomTest, ANamedStreamNeverShiftsAnotherOne) {
  const std::vector<std::uint32_t> global = Draws(99);
  Random::InitState(99);
  const std::vector<std::uint32_t> traffic = Take(Random::Stream("traffic"));

  // The same seed again, with a new consumer drawing first.
  Random::InitState(99);
  // Fifty draws from another stream come first; if the streams shared state, both traffic and the
  // global sequence below would be shifted.
  Take(Random::Stream("ai"), 50);
  EXPECT_EQ(Take(Random::Stream("traffic")), traffic);
  std::vector<std::uint32_t> again;
  for (int i = 0; i < 16; ++i) again.push_back(Random::NextUInt());
  EXPECT_EQ(again, global);
  // Even under one seed, a named stream does not repeat the global sequence.
  EXPECT_NE(traffic, std::vector<std::uint32_t>(global.begin(), global.begin() + 8));
}

TEST_F(RandomTest, ANewRuntimeStartsItsStreamsUnseeded) {
  Random::InitState(5);
  Random::NextUInt();
  const std::vector<std::uint32_t> traffic = Take(Random::Stream("traffic"));

  // The old runtime is destroyed before the new one is built. Assigning the new one directly would
  // construct it while the old one still existed.
  runtime.reset();
  runtime = std::make_unique<Runtime>();
  // A default-constructed stream serves as the reference for the unseeded state.
  RandomStream unseeded;
  EXPECT_EQ(Random::NextUInt(), unseeded.NextUInt());
  EXPECT_NE(Take(Random::Stream("traffic")), traffic);
}

}  // namespace
}  // namespace engine
