/*
 * Turns outside text into one escaped path segment, and checks whether a text is a bare IP address
 * or an https address. The functions keep no state and do not call each other.
 */
#include "engine/web/UrlText.hpp"

#include <arpa/inet.h>

#include <cctype>
#include <cstddef>

namespace engine {

std::string EscapePathSegment(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    // A plain char may be negative, which would break isalnum and the table index. Example: '/' is
    // 0x2F, giving "%2F".
    const auto byte = static_cast<unsigned char>(c);
    if (std::isalnum(byte) || c == '-' || c == '.' || c == '_' || c == '~') {
      out += c;
    } else {
      out += '%';
      out += kHex[byte >> 4];
      out += kHex[byte & 0x0F];
    }
  }
  return out;
}

bool IsIpAddressLiteral(std::string_view text) {
  // Longer than any IPv6 text form (45 characters with an embedded IPv4 part).
  if (text.empty() || text.size() > 45) return false;
  // inet_pton needs a terminated string, which a string_view does not promise.
  const std::string address(text);
  unsigned char buffer[16];
  return inet_pton(AF_INET, address.c_str(), buffer) == 1 || inet_pton(AF_INET6, address.c_str(), buffer) == 1;
}

bool IsHttpsUrl(std::string_view url) {
  constexpr std::string_view kScheme = "https://";
  if (url.size() < kScheme.size()) return false;
  for (std::size_t i = 0; i < kScheme.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(url[i])) != kScheme[i]) return false;
  return true;
}

}  // namespace engine
