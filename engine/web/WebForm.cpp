/*
 * Collects name and value pairs and joins them, in the order added, into one form body; no fields
 * give an empty body.
 */
#include "engine/web/WebForm.hpp"

namespace engine {

void WebForm::AddField(std::string name, std::string value) { fields_.emplace_back(std::move(name), std::move(value)); }

std::string WebForm::Encode() const {
  std::string body;
  for (const auto& [name, value] : fields_) {
    // After the first pair the body holds at least '=', so even an empty name and value get their
    // separator. Example: ("a b", "1&2") gives "a+b=1%262".
    if (!body.empty()) body += '&';
    body += Escape(name);
    body += '=';
    body += Escape(value);
  }
  return body;
}

std::string WebForm::Escape(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if ((byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') || (byte >= '0' && byte <= '9') || byte == '*' ||
        byte == '-' || byte == '.' || byte == '_') {
      out += c;
    } else if (byte == ' ') {
      out += '+';
    } else {
      out += '%';
      out += kHex[byte >> 4];
      out += kHex[byte & 0x0f];
    }
  }
  return out;
}

}  // namespace engine
