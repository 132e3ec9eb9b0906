#pragma once
// The fields of an HTML form post, in the order they were added, and their
// application/x-www-form-urlencoded body.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class WebForm {
 public:
  void AddField(std::string name, std::string value);
  const std::vector<std::pair<std::string, std::string>>& fields() const { return fields_; }
  // "name=value" pairs joined by '&', each side escaped.
  std::string Encode() const;
  // Keeps ASCII letters, digits and "*-._"; a space becomes '+', every other byte %XX.
  static std::string Escape(std::string_view text);

 private:
  std::vector<std::pair<std::string, std::string>> fields_;
};

}  // namespace engine
