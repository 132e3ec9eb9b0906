#include "framework/StringExtend.hpp"

#include "engine/text/TextCase.hpp"
#include "engine/text/Utf8.hpp"

namespace StringExtend {

namespace {

// A blank as regular expressions count one: the ASCII controls tab to carriage return, U+0085 and
// every Unicode separator (spaces, the line and paragraph separators).
bool IsBlank(char32_t c) {
  return c == U' ' || (c >= U'\t' && c <= U'\r') || c == 0x85 || c == 0xA0 || c == 0x1680 ||
         (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F ||
         c == 0x3000;
}

}  // namespace

std::string RegexToId(std::string_view value) {
  std::string id;
  id.reserve(value.size());
  for (std::size_t i = 0; i < value.size();) {
    const char32_t c = engine::text::LowerOf(engine::text::DecodeUtf8(value, i));
    if (c == U'-' || IsBlank(c)) id += '_';
    else if (c == U'ı') id += 'i';
    else engine::text::AppendUtf8(id, c);
  }
  return id;
}

}  // namespace StringExtend
