#pragma once
// Calendar time as .NET DateTime ticks (100 ns since 0001-01-01), local time. The source is
// injectable, so tests pin the date; the running runtime puts the system calendar back when it ends.
#include <cstdint>
#include <functional>

namespace engine {

class Clock {
 public:
  static constexpr std::int64_t TicksPerSecond = 10'000'000;
  static constexpr std::int64_t TicksPerDay = 86'400 * TicksPerSecond;
  // Ticks of 1970-01-01 00:00:00.
  static constexpr std::int64_t UnixEpochTicks = 621'355'968'000'000'000;

  // Local time now (DateTime.Now) and universal time now (DateTime.UtcNow).
  static std::int64_t NowTicks();
  static std::int64_t UtcNowTicks();

  // Replaces the source; both readings then come from it (as local ticks; UTC = local).
  static void SetSource(std::function<std::int64_t()> localTicks);
  static void ResetSource();
  // A fixed clock that tests advance by hand.
  static void SetFixed(std::int64_t localTicks);
  static void Advance(std::int64_t ticks);

  // Ticks of a civil date and time.
  static std::int64_t FromDate(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);
  // The civil year of a tick count, and of local time now.
  static int YearOf(std::int64_t ticks);
  static int CurrentYear() { return YearOf(NowTicks()); }
};

}  // namespace engine
