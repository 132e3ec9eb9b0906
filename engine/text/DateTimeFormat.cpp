/*
 * Turns a tick count into calendar text in two steps: integer arithmetic splits the ticks into
 * date and time fields, then a left-to-right walk over the pattern appends their text. A
 * one-letter format is first swapped for its full pattern, so standard and custom formats share
 * the same walk. The clamp at the entry must come first, because the field arithmetic and the name
 * tables rely on years 1 to 9999.
 */
#include "engine/text/DateTimeFormat.hpp"

#include <charconv>

namespace engine::text {

namespace {

constexpr std::int64_t TicksPerSecond = 10'000'000;
constexpr std::int64_t TicksPerDay = 86'400 * TicksPerSecond;
constexpr std::int64_t MaxTicks = 3'155'378'975'999'999'999;  // 9999-12-31 23:59:59.9999999

constexpr std::string_view DayNames[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
constexpr std::string_view MonthNames[] = {"January", "February", "March",     "April",   "May",      "June",
                                           "July",    "August",   "September", "October", "November", "December"};

struct Civil {
  int year, month, day, hour, minute, second, dayOfWeek;
  std::int64_t fraction;  // ticks within the second
};

Civil ToCivil(std::int64_t ticks) {
  const std::int64_t days = ticks / TicksPerDay;
  const std::int64_t inDay = ticks % TicksPerDay;
  // Days since 0001-01-01 to a civil date, via days since 0000-03-01.
  const std::int64_t z = days + 306;
  const std::int64_t era = z / 146097;
  const std::int64_t doe = z - era * 146097;
  // Takes the leap days out before dividing by 365. The last term matters on the final day of a
  // 400-year cycle: doe 146096 gives 145999 / 365 = 399, while without it 146000 / 365 would give
  // 400.
  const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  // Months count from March, so the leap day ends the year and five months in a row span 153 days.
  // Tick 0 has doy 306, mp 1532 / 153 = 10 and day 306 - 306 + 1 = 1, which is January 1.
  const std::int64_t mp = (5 * doy + 2) / 153;
  Civil c{};
  c.day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  c.month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  // January and February close the March-based year, so they belong to the next calendar year.
  c.year = static_cast<int>(yoe + era * 400 + (c.month <= 2 ? 1 : 0));
  c.hour = static_cast<int>(inDay / (3600 * TicksPerSecond));
  c.minute = static_cast<int>(inDay / (60 * TicksPerSecond) % 60);
  c.second = static_cast<int>(inDay / TicksPerSecond % 60);
  c.fraction = inDay % TicksPerSecond;
  c.dayOfWeek = static_cast<int>((days + 1) % 7);  // 0001-01-01 was a Monday
  return c;
}

void AppendPadded(std::string& out, std::int64_t value, int width) {
  char buffer[24];
  const auto r = std::to_chars(buffer, buffer + sizeof buffer, value);
  const int length = static_cast<int>(r.ptr - buffer);
  if (length < width) out.append(static_cast<std::size_t>(width - length), '0');
  out.append(buffer, r.ptr);
}

std::string_view StandardPattern(char c) {
  switch (c) {
    case 'd': return "MM/dd/yyyy";
    case 'D': return "dddd, dd MMMM yyyy";
    case 'f': return "dddd, dd MMMM yyyy HH:mm";
    case 'F': return "dddd, dd MMMM yyyy HH:mm:ss";
    case 'g': return "MM/dd/yyyy HH:mm";
    case 'G': return "MM/dd/yyyy HH:mm:ss";
    case 'm':
    case 'M': return "MMMM dd";
    case 'o':
    case 'O': return "yyyy'-'MM'-'dd'T'HH':'mm':'ss'.'fffffff";
    case 'r':
    // The quotes keep GMT literal; bare, its M would print the month number.
    case 'R': return "ddd, dd MMM yyyy HH':'mm':'ss 'GMT'";
    case 's': return "yyyy'-'MM'-'dd'T'HH':'mm':'ss";
    case 't': return "HH:mm";
    case 'T': return "HH:mm:ss";
    case 'u': return "yyyy'-'MM'-'dd HH':'mm':'ss'Z'";
    case 'y':
    case 'Y': return "yyyy MMMM";
    default: return {};
  }
}

void FormatCustom(std::string& out, const Civil& c, std::string_view format) {
  std::size_t i = 0;
  while (i < format.size()) {
    const char ch = format[i];
    // A run of one repeated character is one token. len is also how far the walk advances, so
    // quotes, '%' and the backslash reset it to what they consume.
    std::size_t len = 1;
    while (i + len < format.size() && format[i + len] == ch) ++len;
    const int tokenLen = static_cast<int>(len);
    switch (ch) {
      case 'h': AppendPadded(out, c.hour % 12 == 0 ? 12 : c.hour % 12, tokenLen > 2 ? 2 : tokenLen); break;
      case 'H': AppendPadded(out, c.hour, tokenLen > 2 ? 2 : tokenLen); break;
      case 'm': AppendPadded(out, c.minute, tokenLen > 2 ? 2 : tokenLen); break;
      case 's': AppendPadded(out, c.second, tokenLen > 2 ? 2 : tokenLen); break;
      case 'f':
      case 'F': {
        const int digits = tokenLen > 7 ? 7 : tokenLen;
        std::int64_t fraction = c.fraction;
        // Cuts, never rounds: 1234567 ticks at three digits become 123.
        for (int k = digits; k < 7; ++k) fraction /= 10;
        if (ch == 'f') {
          AppendPadded(out, fraction, digits);
          break;
        }
        // Trailing zeros go, leading ones survive through kept: 0500000 ticks under "FFF" become
        // 050, then 5 with kept 2, printed "05". When nothing is left, a '.' written just before
        // is removed too.
        int kept = digits;
        while (kept > 0 && fraction % 10 == 0) {
          fraction /= 10;
          --kept;
        }
        if (kept > 0) AppendPadded(out, fraction, kept);
        else if (!out.empty() && out.back() == '.') out.pop_back();
        break;
      }
      case 't': out += tokenLen == 1 ? (c.hour < 12 ? "A" : "P") : (c.hour < 12 ? "AM" : "PM"); break;
      case 'd':
        if (tokenLen <= 2) AppendPadded(out, c.day, tokenLen);
        else out += tokenLen == 3 ? DayNames[c.dayOfWeek].substr(0, 3) : DayNames[c.dayOfWeek];
        break;
      case 'M':
        if (tokenLen <= 2) AppendPadded(out, c.month, tokenLen);
        else out += tokenLen == 3 ? MonthNames[c.month - 1].substr(0, 3) : MonthNames[c.month - 1];
        break;
      case 'y': AppendPadded(out, tokenLen <= 2 ? c.year % 100 : c.year, tokenLen); break;
      case 'g': out += "A.D."; break;
      case 'z':
      case 'K': break;
      case '\'':
      case '"': {
        // Restarting at one makes a doubled quote an empty literal. A backslash inside takes the
        // next character as it is, and an unclosed quote runs to the end of the format.
        len = 1;
        while (i + len < format.size() && format[i + len] != ch) {
          if (format[i + len] == '\\' && i + len + 1 < format.size()) ++len;
          out += format[i + len];
          ++len;
        }
        if (i + len < format.size()) ++len;  // closing quote
        break;
      }
      case '%':
        // A lone specifier: "%d" is the day, not the short date pattern.
        len = 1;
        if (i + 1 < format.size() && format[i + 1] != '%') {
          FormatCustom(out, c, format.substr(i + 1, 1));
          len = 2;
        }
        break;
      case '\\':
        len = 1;
        if (i + 1 < format.size()) {
          out += format[i + 1];
          len = 2;
        }
        break;
      default:
        // Literals, ':' and '/' (the invariant separators are themselves).
        out.append(len, ch);
        break;
    }
    i += len;
  }
}

}  // namespace

std::string FormatDateTime(std::int64_t ticks, std::string_view format) {
  ticks = ticks < 0 ? 0 : (ticks > MaxTicks ? MaxTicks : ticks);
  if (format.empty()) format = "G";
  // A letter without a standard pattern goes through the custom walk unchanged, so "H" prints the
  // hour.
  if (format.size() == 1) {
    const std::string_view pattern = StandardPattern(format[0]);
    if (!pattern.empty()) format = pattern;
  }
  std::string out;
  FormatCustom(out, ToCivil(ticks), format);
  return out;
}

}  // namespace engine::text
