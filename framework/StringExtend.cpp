#include "framework/StringExtend.hpp"

#include "engine/text/TextCase.hpp"

namespace StringExtend {

std::string RegexToId(std::string_view value) {
  if (value.empty()) return {};
  const std::string lower = engine::text::ToLowerInvariant(value);
  std::string id;
  id.reserve(lower.size());
  for (std::size_t i = 0; i < lower.size(); ++i) {
    const char c = lower[i];
    if (c == ' ' || c == '-' || (c >= '\t' && c <= '\r')) {
      id += '_';
    } else if (c == '\xC4' && i + 1 < lower.size() && lower[i + 1] == '\xB1') {  // U+0131 dotless i
      id += 'i';
      ++i;
    } else {
      id += c;
    }
  }
  return id;
}

}  // namespace StringExtend
