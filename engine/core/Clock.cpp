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
  return Clock::UnixEpochTicks + since * 10;
}

std::int64_t DaysFromCivil(int y, int m, int d) {
  y -= m <= 2;
  const int era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * static_cast<unsigned>(m + (m > 2 ? -3 : 9)) + 2) / 5 + static_cast<unsigned>(d) - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return static_cast<std::int64_t>(era) * 146097 + static_cast<std::int64_t>(doe) - 719468;  // days since 1970
}
}  // namespace

std::int64_t Clock::UtcNowTicks() {
  std::lock_guard lock(clockMutex);
  if (fixedMode) return fixedTicks;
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
  fixedTicks += ticks;
}

std::int64_t Clock::FromDate(int year, int month, int day, int hour, int minute, int second) {
  const std::int64_t days = DaysFromCivil(year, month, day);
  return UnixEpochTicks + (days * 86'400 + hour * 3600 + minute * 60 + second) * TicksPerSecond;
}

}  // namespace engine
