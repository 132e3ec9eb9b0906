/*
 * Turns date text into DateTime ticks and a target tick into countdown text. Parse trims the text
 * and moves one Reader cursor through ReadDate and then, after a 'T' or a blank, ReadTime, so each
 * step starts where the one before stopped. Failure travels as an empty optional up to ToDateTime,
 * which swaps it for a fixed date. ToCountDown stands apart and depends on the clock's current
 * time.
 */
#include "framework/DateTimeConverter.hpp"

#include <chrono>
#include <optional>

#include "engine/core/Clock.hpp"
#include "engine/text/CompositeFormat.hpp"

namespace DateTimeConverter {

namespace {

using engine::Clock;

// With 100 ns ticks a minute is 600,000,000 ticks and an hour 36,000,000,000, which no longer fits
// in 32 bits.
constexpr std::int64_t kTicksPerMinute = 60 * Clock::TicksPerSecond;
constexpr std::int64_t kTicksPerHour = 60 * kTicksPerMinute;

// A cursor over the text that reads fixed-width fields.
class Reader {
 public:
  explicit Reader(std::string_view text) : text_(text) {}

  bool AtEnd() const { return pos_ == text_.size(); }
  // Exactly `minDigits` to `maxDigits` digits; none when fewer are there.
  std::optional<int> Digits(std::size_t minDigits, std::size_t maxDigits, std::size_t* count = nullptr) {
    // Callers ask for at most 7 digits, so the value stays below 10,000,000 and fits an int.
    int value = 0;
    std::size_t n = 0;
    while (n < maxDigits && pos_ < text_.size() && text_[pos_] >= '0' && text_[pos_] <= '9') {
      value = value * 10 + (text_[pos_] - '0');
      ++pos_;
      ++n;
    }
    // The digits read so far stay consumed on failure, so a caller has to give up instead of
    // trying another form.
    if (n < minDigits) return std::nullopt;
    if (count) *count = n;
    return value;
  }
  bool Take(char c) {
    if (pos_ < text_.size() && text_[pos_] == c) {
      ++pos_;
      return true;
    }
    return false;
  }
  char Peek() const { return pos_ < text_.size() ? text_[pos_] : '\0'; }

 private:
  std::string_view text_;
  std::size_t pos_ = 0;
};

bool IsBlank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

struct Date {
  int year, month, day;
};

std::optional<Date> ReadDate(Reader& r) {
  std::size_t firstDigits = 0;
  const std::optional<int> first = r.Digits(1, 4, &firstDigits);
  if (!first) return std::nullopt;
  Date d{};
  // The first number is a year when a dash follows or it has more than two digits: "2024/01/15"
  // goes this way, while "01/15/2024" is read month first.
  if (r.Peek() == '-' || firstDigits > 2) {
    // yyyy-MM-dd or yyyy/MM/dd
    const char sep = r.Peek();
    r.Take(sep);
    const auto month = r.Digits(1, 2);
    if (!month || !r.Take(sep)) return std::nullopt;
    const auto day = r.Digits(1, 2);
    if (!day) return std::nullopt;
    d = {*first, *month, *day};
  } else {
    // MM/dd/yyyy
    if (!r.Take('/')) return std::nullopt;
    const auto day = r.Digits(1, 2);
    if (!day || !r.Take('/')) return std::nullopt;
    const auto year = r.Digits(4, 4);
    if (!year) return std::nullopt;
    d = {*year, *first, *day};
  }
  const std::chrono::year_month_day civil{std::chrono::year{d.year}, std::chrono::month(static_cast<unsigned>(d.month)),
                                         std::chrono::day(static_cast<unsigned>(d.day))};
  // The calendar check refuses days such as 2023-02-29. Year 0 needs its own test because chrono
  // accepts it, while ticks count from year 1.
  if (d.year < 1 || !civil.ok()) return std::nullopt;
  return d;
}

// Ticks since midnight.
std::optional<std::int64_t> ReadTime(Reader& r) {
  const auto hour = r.Digits(1, 2);
  if (!hour || !r.Take(':')) return std::nullopt;
  const auto minute = r.Digits(2, 2);
  if (!minute) return std::nullopt;
  int second = 0;
  std::int64_t fraction = 0;
  if (r.Take(':')) {
    const auto s = r.Digits(2, 2);
    if (!s) return std::nullopt;
    second = *s;
    if (r.Take('.')) {
      std::size_t n = 0;
      const auto f = r.Digits(1, 7, &n);
      if (!f) return std::nullopt;
      fraction = *f;
      // Scales the digits to seven places, the size of a tick: ".5" reads 5 with n = 1 and becomes
      // 5,000,000 ticks, half a second.
      for (; n < 7; ++n) fraction *= 10;
    }
  }
  if (*hour > 23 || *minute > 59 || second > 59) return std::nullopt;
  return *hour * kTicksPerHour + *minute * kTicksPerMinute + second * Clock::TicksPerSecond + fraction;
}

std::optional<std::int64_t> Parse(std::string_view text) {
  Reader r(Trim(text));
  const auto date = ReadDate(r);
  if (!date) return std::nullopt;
  std::int64_t ticks = Clock::FromDate(date->year, date->month, date->day);
  if (r.AtEnd()) return ticks;
  if (!r.Take('T') && !r.Take(' ')) return std::nullopt;
  const auto time = ReadTime(r);
  if (!time) return std::nullopt;
  // The 'Z' is accepted and dropped; no time zone shift is applied to the ticks.
  r.Take('Z');
  // Anything left after the time makes the whole text invalid, not just the tail.
  if (!r.AtEnd()) return std::nullopt;
  return ticks + *time;
}

}  // namespace

std::int64_t ToDateTime(std::string_view text) {
  if (const auto ticks = Parse(text)) return *ticks;
  return Clock::FromDate(1999, 1, 1);
}

std::string ToCountDown(std::int64_t pointTicks) {
  const std::int64_t left = pointTicks - Clock::NowTicks();
  if (left <= 0) return {};
  // Whole seconds, rounded down: 3,725 s left gives 5 seconds, 62 % 60 = 2 minutes and 1 hour,
  // "01:02:05", and under one second left still reads "00:00".
  const std::int64_t totalSeconds = left / Clock::TicksPerSecond;
  const int seconds = static_cast<int>(totalSeconds % 60);
  const int minutes = static_cast<int>(totalSeconds / 60 % 60);
  if (left < kTicksPerHour) return engine::text::Format("{0:D2}:{1:D2}", minutes, seconds);
  const int hours = static_cast<int>(totalSeconds / 3600 % 24);
  return engine::text::Format("{0:D2}:{1:D2}:{2:D2}", hours, minutes, seconds);
}

}  // namespace DateTimeConverter
