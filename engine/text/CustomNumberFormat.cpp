#include "engine/text/CustomNumberFormat.hpp"

#include <charconv>

namespace engine::text {

namespace {

constexpr std::string_view PerMille = "\xE2\x80\xB0";  // U+2030, UTF-8
constexpr int NoDigit = 0x7FFFFFFF;

// Index after a literal that opened with `quote` just before `src` (or the end of the format).
std::size_t SkipQuoted(std::string_view format, std::size_t src, char quote) {
  while (src < format.size() && format[src++] != quote) {
  }
  return src;
}

// Start of section 0, 1 or 2 of a ';'-separated format, or 0 when the format has no such section
// (or it is empty).
std::size_t FindSection(std::string_view format, int section) {
  if (section == 0) return 0;
  std::size_t src = 0;
  while (src < format.size()) {
    const char ch = format[src++];
    switch (ch) {
      case '\'':
      case '"':
        src = SkipQuoted(format, src, ch);
        break;
      case '\\':
        if (src < format.size()) ++src;
        break;
      case ';':
        if (--section != 0) break;
        return src < format.size() && format[src] != ';' ? src : 0;
      default:
        break;
    }
  }
  return 0;
}

// What the first pass learns about the placeholders of one section.
struct SectionLayout {
  int digitCount = 0;     // '#' and '0' placeholders
  int decimalPos = -1;    // placeholders before the decimal point
  int firstDigit = NoDigit;  // index of the first '0'
  int lastDigit = 0;      // index after the last '0'
  bool scientific = false;
  bool thousandSeps = false;
  int scaleAdjust = 0;    // powers of ten added by '%', per mille and scaling commas
};

SectionLayout ScanSection(std::string_view format, std::size_t src) {
  SectionLayout s;
  int thousandPos = -1;
  int thousandCount = 0;
  while (src < format.size()) {
    const char ch = format[src++];
    if (ch == ';') break;
    switch (ch) {
      case '#':
        ++s.digitCount;
        break;
      case '0':
        if (s.firstDigit == NoDigit) s.firstDigit = s.digitCount;
        ++s.digitCount;
        s.lastDigit = s.digitCount;
        break;
      case '.':
        if (s.decimalPos < 0) s.decimalPos = s.digitCount;
        break;
      case ',':
        if (s.digitCount > 0 && s.decimalPos < 0) {
          if (thousandPos >= 0) {
            if (thousandPos == s.digitCount) {
              ++thousandCount;
              break;
            }
            s.thousandSeps = true;
          }
          thousandPos = s.digitCount;
          thousandCount = 1;
        }
        break;
      case '%':
        s.scaleAdjust += 2;
        break;
      case '\'':
      case '"':
        src = SkipQuoted(format, src, ch);
        break;
      case '\\':
        if (src < format.size()) ++src;
        break;
      case 'E':
      case 'e':
        if ((src < format.size() && format[src] == '0') ||
            (src + 1 < format.size() && (format[src] == '+' || format[src] == '-') && format[src + 1] == '0')) {
          while (++src < format.size() && format[src] == '0') {
          }
          s.scientific = true;
        }
        break;
      default:
        if (format.substr(src - 1, PerMille.size()) == PerMille) {
          s.scaleAdjust += 3;
          src += PerMille.size() - 1;
        }
        break;
    }
  }
  if (s.decimalPos < 0) s.decimalPos = s.digitCount;
  // Commas right before the decimal point divide by 1000 each; elsewhere they ask for groups.
  if (thousandPos >= 0) {
    if (thousandPos == s.decimalPos) s.scaleAdjust -= thousandCount * 3;
    else s.thousandSeps = true;
  }
  return s;
}

}  // namespace

void AppendExponent(std::string& out, int value, char symbol, int minDigits, bool positiveSign) {
  out += symbol;
  if (value < 0) {
    out += '-';
    value = -value;
  } else if (positiveSign) {
    out += '+';
  }
  char buffer[16];
  const auto r = std::to_chars(buffer, buffer + sizeof buffer, value);
  const int length = static_cast<int>(r.ptr - buffer);
  if (length < minDigits) out.append(static_cast<std::size_t>(minDigits - length), '0');
  out.append(buffer, r.ptr);
}

std::string FormatCustom(DecimalNumber& number, std::string_view format) {
  std::size_t section = FindSection(format, number.IsZero() ? 2 : (number.negative ? 1 : 0));
  SectionLayout s;
  while (true) {
    s = ScanSection(format, section);
    if (number.IsZero()) {
      if (!number.floatingPoint) number.negative = false;
      number.scale = 0;
      break;
    }
    number.scale += s.scaleAdjust;
    number.RoundTo(s.scientific ? s.digitCount : number.scale + s.digitCount - s.decimalPos);
    if (!number.IsZero()) break;
    // Rounded away to nothing: the zero section applies when there is one.
    const std::size_t zeroSection = FindSection(format, 2);
    if (zeroSection == section) break;
    section = zeroSection;
  }

  const int firstDigit = s.firstDigit < s.decimalPos ? s.decimalPos - s.firstDigit : 0;
  const int lastDigit = s.lastDigit > s.decimalPos ? s.decimalPos - s.lastDigit : 0;
  int digPos = s.scientific ? s.decimalPos : (number.scale > s.decimalPos ? number.scale : s.decimalPos);
  int adjust = s.scientific ? 0 : number.scale - s.decimalPos;
  // Integer digits that will be written; a group separator follows every third one from the right.
  const int totalDigits = digPos + (adjust < 0 ? adjust : 0);
  const int groupedDigits = firstDigit > totalDigits ? firstDigit : totalDigits;

  std::string out;
  int cur = 0;
  bool decimalWritten = false;
  bool scientific = s.scientific;
  const auto emitDigit = [&](char digit) {
    out += digit;
    if (s.thousandSeps && digPos > 1 && (digPos - 1) % 3 == 0 && digPos - 1 < groupedDigits) out += ',';
  };

  std::size_t src = section;
  while (src < format.size()) {
    const char ch = format[src++];
    if (ch == ';') break;
    // Digits beyond the placeholders before the point go out at the first placeholder.
    if (adjust > 0 && (ch == '#' || ch == '0' || ch == '.')) {
      for (; adjust > 0; --adjust, --digPos) emitDigit(cur < number.count ? number.digits[cur++] : '0');
    }
    switch (ch) {
      case '#':
      case '0': {
        char digit;
        if (adjust < 0) {
          ++adjust;
          digit = digPos <= firstDigit ? '0' : '\0';
        } else {
          digit = cur < number.count ? number.digits[cur++] : (digPos > lastDigit ? '0' : '\0');
        }
        if (digit != '\0') emitDigit(digit);
        --digPos;
        break;
      }
      case '.':
        // Written once, and only when zeros or remaining digits follow it.
        if (digPos != 0 || decimalWritten) break;
        if (lastDigit < 0 || (s.decimalPos < s.digitCount && cur < number.count)) {
          out += '.';
          decimalWritten = true;
        }
        break;
      case ',':
        break;
      case '\'':
      case '"':
        while (src < format.size() && format[src] != ch) out += format[src++];
        if (src < format.size()) ++src;
        break;
      case '\\':
        if (src < format.size()) out += format[src++];
        break;
      case 'E':
      case 'e': {
        if (!scientific) {
          out += ch;
          if (src < format.size() && (format[src] == '+' || format[src] == '-')) out += format[src++];
          while (src < format.size() && format[src] == '0') out += format[src++];
          break;
        }
        bool positiveSign = false;
        int minDigits = 0;
        if (src < format.size() && format[src] == '0') {
          ++minDigits;
        } else if (src + 1 < format.size() && format[src] == '+' && format[src + 1] == '0') {
          positiveSign = true;
        } else if (!(src + 1 < format.size() && format[src] == '-' && format[src + 1] == '0')) {
          out += ch;
          break;
        }
        while (++src < format.size() && format[src] == '0') ++minDigits;
        if (minDigits > 10) minDigits = 10;
        AppendExponent(out, number.IsZero() ? 0 : number.scale - s.decimalPos, ch, minDigits, positiveSign);
        scientific = false;
        break;
      }
      default:
        // '%', per mille and every other byte are literals (the symbols are the invariant ones).
        out += ch;
        break;
    }
  }
  // A second or third section carries its own sign.
  if (number.negative && section == 0 && (number.scale != 0 || !out.empty())) out.insert(out.begin(), '-');
  return out;
}

}  // namespace engine::text
