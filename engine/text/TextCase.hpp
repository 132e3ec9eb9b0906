#pragma once
// Invariant-culture case mapping of UTF-8 text. Only ASCII letters change; every other byte is
// copied as it is, so multi-byte characters pass through whole and results never depend on the
// device's language.
#include <string>
#include <string_view>

namespace engine::text {

std::string ToLowerInvariant(std::string_view text);
std::string ToUpperInvariant(std::string_view text);

}  // namespace engine::text
