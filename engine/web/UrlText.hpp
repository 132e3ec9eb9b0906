#pragma once
// Pieces of text that go into a web address: an escaped path segment, and the checks a caller makes
// before it puts outside text or a configured address into a request.
#include <string>
#include <string_view>

namespace engine {

// Every byte but the unreserved characters (letters, digits, "-._~") as %XX, so the text stays one
// path segment whatever it holds.
std::string EscapePathSegment(std::string_view text);
// A literal IPv4 address in dotted form or an IPv6 address, and nothing else (no port, no brackets,
// no spaces).
bool IsIpAddressLiteral(std::string_view text);
// The address starts with "https://", in any case.
bool IsHttpsUrl(std::string_view url);

}  // namespace engine
