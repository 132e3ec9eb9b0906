/*
 * Expands a composite format in one left-to-right pass. Compose copies literal text up to an item,
 * parses its index, alignment and format, then has the chosen FormatArg render itself and pads the
 * result. Any malformed item abandons the partial output, and FormatList turns that into a logged
 * error and the raw format text.
 */
#include "engine/text/CompositeFormat.hpp"

#include <optional>

#include "engine/core/Log.hpp"

namespace engine::text {

namespace {

// Counts the bytes that are not UTF-8 continuation bytes, so a two-byte "é" takes one column of
// the alignment width.
std::size_t CodePoints(std::string_view s) {
  std::size_t n = 0;
  for (const char c : s)
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++n;
  return n;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Appends every item of `format`; nullopt when the format is malformed or an index has no argument.
std::optional<std::string> Compose(std::string_view format, std::span<const FormatArg> args) {
  std::string out;
  std::size_t pos = 0;
  const std::size_t len = format.size();
  while (true) {
    while (pos < len) {
      const char ch = format[pos++];
      if (ch == '}') {
        // Skips the second brace of the pair; the first is appended below, so "}}" gives one "}".
        if (pos < len && format[pos] == '}') ++pos;
        else return std::nullopt;
      } else if (ch == '{') {
        if (pos < len && format[pos] == '{') {
          ++pos;
        } else {
          // Steps back onto the brace so that a lone "{" at the very end is not mistaken for the
          // end of the text; it fails at the digit test instead.
          --pos;
          break;
        }
      }
      out += ch;
    }
    if (pos == len) return out;
    ++pos;  // '{'
    if (pos == len || !IsDigit(format[pos])) return std::nullopt;
    // The loop stops once the index reaches 1,000,000, so it cannot exceed 9,999,999 or overflow.
    std::size_t index = 0;
    while (pos < len && IsDigit(format[pos]) && index < 1'000'000) index = index * 10 + static_cast<std::size_t>(format[pos++] - '0');
    if (index >= args.size()) return std::nullopt;
    while (pos < len && format[pos] == ' ') ++pos;
    bool leftJustify = false;
    // Capped like the index: in "10000000" the last zero stays unread, and the closing brace test
    // then rejects the item.
    std::size_t width = 0;
    if (pos < len && format[pos] == ',') {
      ++pos;
      while (pos < len && format[pos] == ' ') ++pos;
      if (pos < len && format[pos] == '-') {
        leftJustify = true;
        ++pos;
      }
      if (pos == len || !IsDigit(format[pos])) return std::nullopt;
      while (pos < len && IsDigit(format[pos]) && width < 1'000'000) width = width * 10 + static_cast<std::size_t>(format[pos++] - '0');
    }
    while (pos < len && format[pos] == ' ') ++pos;
    std::string_view itemFormat;
    if (pos < len && format[pos] == ':') {
      const std::size_t start = ++pos;
      while (pos < len && format[pos] != '}') {
        // Braces cannot be escaped inside an item's format: "{" is an error and the first "}" ends
        // the item.
        if (format[pos] == '{') return std::nullopt;
        ++pos;
      }
      itemFormat = format.substr(start, pos - start);
    }
    if (pos == len || format[pos] != '}') return std::nullopt;
    ++pos;
    const std::string text = args[index].ToText(itemFormat);
    const std::size_t length = CodePoints(text);
    // Width is a minimum, never a cut: "1.5" under {0,5} gets two spaces in front, under {0,-5}
    // two behind, and under {0,2} none.
    if (!leftJustify && width > length) out.append(width - length, ' ');
    out += text;
    if (leftJustify && width > length) out.append(width - length, ' ');
  }
}

}  // namespace

std::string FormatArg::ToText(std::string_view format) const {
  // The kind tells which union member was set, so only that one may be read.
  switch (kind_) {
    case Kind::Signed: return ToString(signed_, format);
    case Kind::Unsigned: return ToString(unsigned_, format);
    case Kind::Single: return ToString(single_, format);
    case Kind::Double: return ToString(double_, format);
    case Kind::Bool: return ToString(bool_);
    case Kind::Text: return std::string(text_);
  }
  return {};
}

std::string FormatList(std::string_view format, std::span<const FormatArg> args) {
  if (auto text = Compose(format, args)) return *std::move(text);
  std::string message = "Format: invalid composite format \"";
  message += format;
  message += "\" for ";
  // The cast fixes the argument to a 64-bit unsigned type, whatever std::size_t is on the
  // platform.
  message += ToString(static_cast<std::uint64_t>(args.size()));
  message += " argument(s)";
  Debug::LogError(message);
  return std::string(format);
}

}  // namespace engine::text
