/*
 * Chooses a notation for a number and writes it. A parsed format sends the value either to the
 * custom formatter or to the standard one, which rounds the decimal digits in place and then hands
 * them to a fixed, general or scientific writer. Those writers take no notice of the sign, so
 * their callers put the '-' first. An empty optional from the standard formatter means the letter
 * does not fit the value, and its callers answer with a warning and the default text.
 */
#include "engine/text/NumberFormat.hpp"

#include <charconv>
#include <cmath>
#include <optional>
#include <type_traits>

#include "engine/core/Log.hpp"
#include "engine/text/CustomNumberFormat.hpp"
#include "engine/text/DecimalNumber.hpp"

namespace engine::text {

namespace {

// Digits the default text may keep before the point before it switches to exponent notation.
constexpr int SingleRoundTripDigits = 9;
constexpr int DoubleRoundTripDigits = 17;
// Significant digits a custom format sees.
constexpr int SingleCustomDigits = 7;
constexpr int DoubleCustomDigits = 15;

enum class Kind { Integer, Single, Double };

// A standard format: one ASCII letter and an optional precision of up to nine digits.
struct StandardFormat {
  char letter = 'G';
  // -1 means no precision was given, which differs from an explicit 0: "F" has two decimals, "F0"
  // none.
  int precision = -1;
};

// Empty means "G"; nullopt means the text is a custom format.
std::optional<StandardFormat> ParseStandard(std::string_view format) {
  if (format.empty()) return StandardFormat{};
  const char c = format[0];
  if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))) return std::nullopt;
  if (format.size() == 1) return StandardFormat{c, -1};
  int precision = 0;
  for (std::size_t i = 1; i < format.size(); ++i) {
    const char d = format[i];
    // The limit is tested before the multiplication, so the result stays at or below 999999999 and
    // fits an int.
    if (d < '0' || d > '9' || precision >= 100'000'000) return std::nullopt;
    precision = precision * 10 + (d - '0');
  }
  return StandardFormat{c, precision};
}

// Fixed notation with `decimals` places; groups of three when asked.
void AppendFixed(std::string& out, const DecimalNumber& n, int decimals, bool groups) {
  int digPos = n.scale;
  int cur = 0;
  if (digPos > 0) {
    // scale is the number of places before the point, and places past the stored digits are zeros:
    // digits 12 with scale 4 print 1, a comma because three places remain, then 200.
    for (; digPos > 0; --digPos) {
      out += cur < n.count ? n.digits[cur++] : '0';
      if (groups && digPos > 1 && (digPos - 1) % 3 == 0) out += ',';
    }
  } else {
    out += '0';
  }
  if (decimals <= 0) return;
  out += '.';
  // A negative scale means zeros between the point and the first digit: 125 with scale -2 and five
  // decimals prints 0.00125. Digits beyond the last decimal are simply cut, so callers round
  // first.
  for (; digPos < 0 && decimals > 0; ++digPos, --decimals) out += '0';
  for (; decimals > 0; --decimals) out += cur < n.count ? n.digits[cur++] : '0';
}

// General notation: fixed unless the exponent is beyond `maxDigits` or below -4.
void AppendGeneral(std::string& out, const DecimalNumber& n, int maxDigits, char exponentSymbol) {
  int digPos = n.scale;
  // scale is the exponent plus one, so -3 still prints 0.0001 while -4 switches to 1E-05.
  const bool scientific = digPos > maxDigits || digPos < -3;
  if (scientific) digPos = 1;
  int cur = 0;
  if (digPos > 0) {
    for (; digPos > 0; --digPos) out += cur < n.count ? n.digits[cur++] : '0';
  } else {
    out += '0';
  }
  if (cur < n.count || digPos < 0) {
    out += '.';
    for (; digPos < 0; ++digPos) out += '0';
    while (cur < n.count) out += n.digits[cur++];
  }
  if (scientific) AppendExponent(out, n.scale - 1, exponentSymbol, 2, true);
}

// digits includes the one before the point, so 1 leaves the point out. Zero has scale 0, which
// would give exponent -1, hence its own case below.
void AppendScientific(std::string& out, const DecimalNumber& n, int digits, char exponentSymbol) {
  int cur = 0;
  out += cur < n.count ? n.digits[cur++] : '0';
  if (digits != 1) out += '.';
  while (--digits > 0) out += cur < n.count ? n.digits[cur++] : '0';
  AppendExponent(out, n.IsZero() ? 0 : n.scale - 1, exponentSymbol, 3, true);
}

// Sign and decimal digits of an integer.
std::string IntegerText(const DecimalNumber& n) {
  std::string out(n.negative ? 1 : 0, '-');
  AppendFixed(out, n, 0, false);
  return out;
}

std::string Rejected(std::string_view format, std::string fallback) {
  std::string message = "Format: \"";
  message += format;
  message += "\" is not a valid format for ";
  message += fallback;
  message += ", the default text is used";
  Debug::LogWarning(message);
  return fallback;
}

// The standard formats other than the shortest default text of floating point. `n` holds the
// integer or the exact binary expansion of the floating-point value.
std::optional<std::string> FormatStandard(DecimalNumber& n, StandardFormat f, Kind kind) {
  std::string out;
  switch (f.letter) {
    case 'G':
    case 'g':
      if (f.precision <= 0) {
        if (kind != Kind::Integer) return std::nullopt;
        return IntegerText(n);
      }
      n.RoundTo(f.precision);
      if (n.negative) out += '-';
      AppendGeneral(out, n, f.precision, f.letter == 'G' ? 'E' : 'e');
      return out;
    case 'F':
    case 'f':
    case 'N':
    case 'n': {
      const int decimals = f.precision < 0 ? 2 : f.precision;
      // Keeping scale + decimals digits cuts at the last printed place: 0.125 with two decimals
      // keeps two digits and becomes 13. This must precede the writer because a carry can raise
      // the scale: 9.99 with one decimal becomes 1 at scale 2, printed 10.0.
      n.RoundTo(n.scale + decimals);
      if (n.negative) out += '-';
      AppendFixed(out, n, decimals, f.letter == 'N' || f.letter == 'n');
      return out;
    }
    case 'E':
    case 'e': {
      const int digits = (f.precision < 0 ? 6 : f.precision) + 1;
      n.RoundTo(digits);
      if (n.negative) out += '-';
      AppendScientific(out, n, digits, f.letter);
      return out;
    }
    case 'D':
    case 'd': {
      if (kind != Kind::Integer) return std::nullopt;
      if (n.negative) out += '-';
      // scale is the integer's length; count would miss trimmed zeros, as 1200 stores only 12. The
      // sign is not counted: -42 with "D5" gives -00042.
      const std::size_t length = n.IsZero() ? 1 : static_cast<std::size_t>(n.scale);
      if (f.precision > 0 && static_cast<std::size_t>(f.precision) > length)
        out.append(static_cast<std::size_t>(f.precision) - length, '0');
      AppendFixed(out, n, 0, false);
      return out;
    }
    default:
      return std::nullopt;
  }
}

template <typename T>
std::string FormatFloating(T value, std::string_view format) {
  constexpr Kind kind = std::is_same_v<T, float> ? Kind::Single : Kind::Double;
  // NaN and the infinities have no digits, so they leave before any conversion, whatever the
  // format.
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";
  const auto standard = ParseStandard(format);
  if (!standard) {
    DecimalNumber n = DecimalNumber::Exact(value);
    n.RoundTo(kind == Kind::Single ? SingleCustomDigits : DoubleCustomDigits);
    return FormatCustom(n, format);
  }
  const char letter = standard->letter;
  // R takes this path whatever its precision, G only without one or with 0.
  if (letter == 'R' || letter == 'r' || ((letter == 'G' || letter == 'g') && standard->precision <= 0)) {
    const DecimalNumber n = DecimalNumber::Shortest(value);
    const int roundTrip = kind == Kind::Single ? SingleRoundTripDigits : DoubleRoundTripDigits;
    std::string out(n.negative ? 1 : 0, '-');
    AppendGeneral(out, n, n.count > roundTrip ? n.count : roundTrip, letter == 'r' || letter == 'g' ? 'e' : 'E');
    return out;
  }
  DecimalNumber n = DecimalNumber::Exact(value);
  if (auto text = FormatStandard(n, *standard, kind)) return *std::move(text);
  // The empty format parses as G without a precision and takes the shortest path above, so this
  // recursion goes one level deep.
  return Rejected(format, FormatFloating(value, std::string_view{}));
}

std::string FormatInteger(const DecimalNumber& value, std::string_view format) {
  // Formatting can round in place, so it gets a copy and value stays whole for the fallback.
  DecimalNumber n = value;
  const auto standard = ParseStandard(format);
  if (!standard) return FormatCustom(n, format);
  if (auto text = FormatStandard(n, *standard, Kind::Integer)) return *std::move(text);
  return Rejected(format, IntegerText(value));
}

DecimalNumber FromSigned(std::int64_t value) {
  // Adding 1 before negating avoids overflow for the smallest value: -2^63 becomes 2^63 - 1, and
  // the 1 is added back in unsigned arithmetic.
  const std::uint64_t magnitude =
      value < 0 ? static_cast<std::uint64_t>(-(value + 1)) + 1u : static_cast<std::uint64_t>(value);
  return DecimalNumber::FromInteger(magnitude, value < 0);
}

}  // namespace

std::string ToString(float value) { return FormatFloating(value, std::string_view{}); }
std::string ToString(double value) { return FormatFloating(value, std::string_view{}); }
std::string ToString(bool value) { return value ? "True" : "False"; }

std::string ToString(std::int64_t value) {
  char buffer[24];
  return std::string(buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr);
}

std::string ToString(std::uint64_t value) {
  char buffer[24];
  return std::string(buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr);
}

std::string ToString(float value, std::string_view format) { return FormatFloating(value, format); }
std::string ToString(double value, std::string_view format) { return FormatFloating(value, format); }

std::string ToString(std::int64_t value, std::string_view format) {
  if (format.empty()) return ToString(value);
  return FormatInteger(FromSigned(value), format);
}

std::string ToString(std::uint64_t value, std::string_view format) {
  if (format.empty()) return ToString(value);
  return FormatInteger(DecimalNumber::FromInteger(value, false), format);
}

double MathRound(double value) { return std::nearbyint(value); }

double MathRound(double value, int digits) {
  static constexpr double Power10[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                       1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
  digits = digits < 0 ? 0 : (digits > 15 ? 15 : digits);
  // Beyond 1e16 a double has no fractional digits left to round.
  if (std::fabs(value) >= 1e16) return value;
  const double power = Power10[digits];
  // nearbyint follows the current rounding mode, which is half to even by default. With at most 15
  // digits and values below 1e16 the product stays below 1e31, far from overflow.
  return std::nearbyint(value * power) / power;
}

}  // namespace engine::text
