/*
 * Answers the current time from a pinned tick count first, then from an injected source, else from
 * the system clock; the mutex guards that choice. For the first two, local and universal time are
 * the same number, and only the system clock gets a zone offset. The calendar helpers convert by
 * counting days from 1970.
 */
#include "engine/core/Clock.hpp"

#include <chrono>
#include <ctime>
#include <mutex>

namespace engine {

namespace {
std::mutex clockMutex;
std::function<std::int64_t()> source;
std::int64_t fixedTicks = 0;
bool fixedMode = false;

std::int64_t SystemUtcTicks() {
  using namespace std::chrono;
  const auto since = duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
  // A microsecond is 10 ticks, so one second after 1970 adds 10,000,000.
  return Clock::UnixEpochTicks + since * 10;
}

}  // namespace

std::int64_t Clock::UtcNowTicks() {
  std::lock_guard lock(clockMutex);
  if (fixedMode) return fixedTicks;
  // Runs with the mutex held, so a source must not call the clock's locking functions.
  if (source) return source();
  return SystemUtcTicks();
}

std::int64_t Clock::NowTicks() {
  {
    std::lock_guard lock(clockMutex);
    if (fixedMode) return fixedTicks;
    if (source) return source();
  }
  const std::int64_t utc = SystemUtcTicks();
  const std::time_t seconds = static_cast<std::time_t>((utc - UnixEpochTicks) / TicksPerSecond);
  std::tm local{};
  localtime_r(&seconds, &local);
  // The offset is in seconds east of UTC, daylight saving included: two hours ahead adds 7200 s.
  return utc + static_cast<std::int64_t>(local.tm_gmtoff) * TicksPerSecond;
}

void Clock::SetSource(std::function<std::int64_t()> localTicks) {
  std::lock_guard lock(clockMutex);
  source = std::move(localTicks);
  fixedMode = false;
}

void Clock::ResetSource() {
  std::lock_guard lock(clockMutex);
  source = nullptr;
  fixedMode = false;
}

void Clock::SetFixed(std::int64_t localTicks) {
  std::lock_guard lock(clockMutex);
  fixedTicks = localTicks;
  fixedMode = true;
}

void Clock::Advance(std::int64_t ticks) {
  std::lock_guard lock(clockMutex);
  // Moves only the pinned count, so readings change only in fixed mode.
  fixedTicks += ticks;
}

std::int64_t Clock::FromDate(int year, int month, int day, int hour, int minute, int second) {
  const std::chrono::year_month_day civil{std::chrono::year{year}, std::chrono::month(static_cast<unsigned>(month)),
                                         std::chrono::day(static_cast<unsigned>(day))};
  const std::int64_t days = std::chrono::sys_days{civil}.time_since_epoch().count();
  return UnixEpochTicks + (days * 86'400 + hour * 3600 + minute * 60 + second) * TicksPerSecond;
}

int Clock::YearOf(std::int64_t ticks) {
  // Division truncates toward zero, so a negative remainder takes off one more day: one tick
  // before 1970 gives day -1, in 1969.
  const std::int64_t days = (ticks - UnixEpochTicks) / TicksPerDay - ((ticks - UnixEpochTicks) % TicksPerDay < 0 ? 1 : 0);
  const std::chrono::year_month_day date{std::chrono::sys_days{} + std::chrono::days{days}};
  return static_cast<int>(date.year());
}

}  // namespace engine
