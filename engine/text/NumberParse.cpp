/*
 * Reads decimal text in two steps. ParseNumber scans the characters the styles allow into a
 * ParsedNumber, which holds sign, significant digits and scale but no computed value yet.
 * TryParseInt64 then builds a magnitude digit by digit and checks its range, and TryParseInt32
 * narrows that result. ParseFloating instead rewrites the digits in one fixed form and leaves the
 * rounding to `std::from_chars`; text the scan refuses gets a second chance there as a NaN or
 * infinity. Nothing is kept between calls.
 */
#include "engine/text/NumberParse.hpp"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <system_error>

#include "engine/math/Saturate.hpp"

namespace engine::text {

namespace {

constexpr std::string_view CurrencySymbol = "\xC2\xA4";  // U+00A4, UTF-8

bool IsWhite(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// A number as read: value = 0.digits x 10^scale, significant digits only.
struct ParsedNumber {
  // After a successful scan it neither starts nor ends with '0'; empty means the value is zero.
  std::string digits;
  // Position of the decimal point relative to the start of `digits`: "125" with scale 2 is 12.5,
  // "5" with scale -1 is 0.05.
  int scale = 0;
  // Kept apart from the digits, so "-0" still gives a negative zero as a float.
  bool negative = false;
};

// The NumberStyles state machine: leading blanks, signs, parentheses and currency, digits with
// decimal point and groups, exponent, then the trailing counterparts. `integer` drops trailing
// fraction zeros so that "1.0" reads as an integer.
bool ParseNumber(std::string_view s, NumberStyles styles, bool integer, ParsedNumber& number) {
  // '(' sets StateSign as well, so a text carries one sign at most: "(-5)" and "-5-" both fail.
  // StateNonZero is set by the first nonzero digit; zeros before it are not stored.
  constexpr unsigned StateSign = 1, StateParens = 2, StateDigits = 4, StateNonZero = 8, StateDecimal = 16;
  unsigned state = 0;
  bool currencyAllowed = HasStyle(styles, NumberStyles::AllowCurrencySymbol);
  bool currencySeen = false;
  std::size_t p = 0;
  // Reads '\0' past the end, so the exponent lookahead needs no bounds checks of its own.
  const auto at = [&](std::size_t i) { return i < s.size() ? s[i] : '\0'; };
  // Captures `currencyAllowed` by reference: both loops clear it on a match, which limits the text
  // to one symbol, either before or after the digits. `i` must not exceed `s.size()`, or `substr`
  // throws.
  const auto currencyAt = [&](std::size_t i) { return currencyAllowed && s.substr(i, CurrencySymbol.size()) == CurrencySymbol; };

  while (p < s.size()) {
    const char ch = s[p];
    // Blanks may not follow a sign unless a currency symbol came in between.
    if (IsWhite(ch) && HasStyle(styles, NumberStyles::AllowLeadingWhite) && (!(state & StateSign) || currencySeen)) {
      ++p;
    } else if (HasStyle(styles, NumberStyles::AllowLeadingSign) && !(state & StateSign) && (ch == '+' || ch == '-')) {
      state |= StateSign;
      number.negative = ch == '-';
      ++p;
    } else if (ch == '(' && HasStyle(styles, NumberStyles::AllowParentheses) && !(state & StateSign)) {
      state |= StateSign | StateParens;
      number.negative = true;
      ++p;
    } else if (currencyAt(p)) {
      currencyAllowed = false;
      currencySeen = true;
      p += CurrencySymbol.size();
    } else {
      break;
    }
  }

  std::size_t significant = 0;  // digits up to the last one that counts
  while (p < s.size()) {
    const char ch = s[p];
    if (IsDigit(ch)) {
      state |= StateDigits;
      if (ch != '0' || (state & StateNonZero)) {
        number.digits += ch;
        // For integers a zero counts only once a nonzero digit follows it: "1.0" ends as "1" with
        // scale 1, and "100" as "1" with scale 3.
        if (ch != '0' || !integer) significant = number.digits.size();
        // Each stored digit before the point raises the scale, and each zero between the point and
        // the first nonzero digit lowers it: "12.5" gives "125" with scale 2, "0.05" gives "5"
        // with scale -1.
        if (!(state & StateDecimal)) ++number.scale;
        state |= StateNonZero;
      } else if (state & StateDecimal) {
        --number.scale;
      }
    } else if (ch == '.' && HasStyle(styles, NumberStyles::AllowDecimalPoint) && !(state & StateDecimal)) {
      state |= StateDecimal;
    } else if (ch == ',' && HasStyle(styles, NumberStyles::AllowThousands) && (state & StateDigits) &&
               !(state & StateDecimal)) {
    } else {
      break;
    }
    // Digits, the point and separators all advance here. A separator does nothing else, so group
    // sizes are not checked and "1,2,3" reads as 123.
    ++p;
  }
  if (!(state & StateDigits)) return false;
  number.digits.resize(significant);
  while (!number.digits.empty() && number.digits.back() == '0') number.digits.pop_back();

  if ((at(p) == 'E' || at(p) == 'e') && HasStyle(styles, NumberStyles::AllowExponent)) {
    std::size_t q = p + 1;
    bool negativeExponent = false;
    if (at(q) == '+' || at(q) == '-') negativeExponent = s[q++] == '-';
    // Without a digit here `p` stays on the 'e', and the end check below rejects texts such as
    // "1e" or "1e+".
    if (IsDigit(at(q))) {
      int exponent = 0;
      // The value stops growing once it reaches 100,000, so it stays below 1,000,000 and cannot
      // overflow an int; the remaining digits are still consumed.
      for (; IsDigit(at(q)); ++q)
        if (exponent < 100'000) exponent = exponent * 10 + (s[q] - '0');
      number.scale += negativeExponent ? -exponent : exponent;
      p = q;
    }
  }

  while (p < s.size()) {
    const char ch = s[p];
    if (IsWhite(ch) && HasStyle(styles, NumberStyles::AllowTrailingWhite)) {
      ++p;
    } else if (HasStyle(styles, NumberStyles::AllowTrailingSign) && !(state & StateSign) && (ch == '+' || ch == '-')) {
      state |= StateSign;
      number.negative = ch == '-';
      ++p;
    } else if (ch == ')' && (state & StateParens)) {
      state &= ~StateParens;
      ++p;
    } else if (currencyAt(p)) {
      currencyAllowed = false;
      p += CurrencySymbol.size();
    } else {
      break;
    }
  }
  // An unclosed '(' or any character left over fails the whole text.
  if ((state & StateParens) || p != s.size()) return false;
  // Zero gets one form. "0.00" arrives here with scale -2, which TryParseInt64 would otherwise
  // take for a fraction.
  if (number.digits.empty()) number.scale = 0;
  return true;
}

// Folds ASCII letters only; other bytes must match exactly, whatever the locale.
bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

// Trims blanks whatever the styles say, because it sees the raw text after ParseNumber has refused
// it. The sign of a NaN is dropped.
template <typename T>
std::optional<T> SpecialValue(std::string_view s) {
  while (!s.empty() && IsWhite(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsWhite(s.back())) s.remove_suffix(1);
  constexpr T inf = std::numeric_limits<T>::infinity();
  if (EqualsIgnoreCase(s, "Infinity") || EqualsIgnoreCase(s, "+Infinity")) return inf;
  if (EqualsIgnoreCase(s, "-Infinity")) return -inf;
  if (EqualsIgnoreCase(s, "NaN") || EqualsIgnoreCase(s, "+NaN") || EqualsIgnoreCase(s, "-NaN"))
    return std::numeric_limits<T>::quiet_NaN();
  return std::nullopt;
}

template <typename T>
std::optional<T> ParseFloating(std::string_view text, NumberStyles styles) {
  ParsedNumber number;
  if (!ParseNumber(text, styles, false, number)) return SpecialValue<T>(text);
  const T sign = number.negative ? T(-1) : T(1);
  if (number.digits.empty()) return sign * T(0);
  // "12.5" becomes "0.125e2". The sign is left out and multiplied in afterwards.
  std::string normal = "0." + number.digits + "e" + std::to_string(number.scale);
  T value{};
  const auto r = std::from_chars(normal.data(), normal.data() + normal.size(), value);
  // `from_chars` reports overflow and underflow with the same code and leaves `value` untouched,
  // so the scale tells them apart: "1e999" has scale 1000 and gives infinity, "1e-999" has scale
  // -998 and gives zero.
  if (r.ec == std::errc::result_out_of_range)
    return number.scale > 0 ? sign * std::numeric_limits<T>::infinity() : sign * T(0);
  return sign * value;
}

}  // namespace

std::optional<std::int64_t> TryParseInt64(std::string_view text, NumberStyles styles) {
  ParsedNumber number;
  if (!ParseNumber(text, styles, true, number)) return std::nullopt;
  const int count = static_cast<int>(number.digits.size());
  // The largest result has 19 digits. A scale below the digit count means nonzero digits after the
  // point: "1.5" has 2 digits and scale 1 and fails, while "1.5e1" has scale 2 and reads 15.
  if (number.scale > 19 || number.scale < count) return std::nullopt;
  std::uint64_t magnitude = 0;
  for (int i = 0; i < number.scale; ++i) {
    // Positions past the stored digits are the zeros the scan dropped: "1e3" is "1" with scale 4
    // and becomes 1000.
    const unsigned digit = i < count ? static_cast<unsigned>(number.digits[static_cast<std::size_t>(i)] - '0') : 0u;
    if (magnitude > (std::numeric_limits<std::uint64_t>::max() - digit) / 10) return std::nullopt;
    magnitude = magnitude * 10 + digit;
  }
  constexpr std::uint64_t limit = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
  if (number.negative) {
    if (magnitude > limit + 1) return std::nullopt;
    // The minimum's magnitude, 9223372036854775808, does not fit in an int64, so it is returned
    // directly and not cast and negated.
    return magnitude == limit + 1 ? std::numeric_limits<std::int64_t>::min() : -static_cast<std::int64_t>(magnitude);
  }
  if (magnitude > limit) return std::nullopt;
  return static_cast<std::int64_t>(magnitude);
}

// Goes through the 64-bit reader, so both widths accept the same spellings; CheckedInt32 decides
// on the narrowing.
std::optional<std::int32_t> TryParseInt32(std::string_view text, NumberStyles styles) {
  const auto value = TryParseInt64(text, styles);
  return value ? CheckedInt32(*value) : std::nullopt;
}

std::optional<float> TryParseSingle(std::string_view text, NumberStyles styles) {
  return ParseFloating<float>(text, styles);
}

std::optional<double> TryParseDouble(std::string_view text, NumberStyles styles) {
  return ParseFloating<double>(text, styles);
}

}  // namespace engine::text
