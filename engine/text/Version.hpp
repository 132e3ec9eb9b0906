#pragma once
// A dotted version number as System.Version has it: two to four non-negative components; a
// missing build or revision is -1, so it compares below any given one ("1.2" < "1.2.0").
#include <compare>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

struct Version {
  int major = 0;
  int minor = 0;
  int build = -1;
  int revision = -1;

  // "1.2", "1.2.3" or "1.2.3.4"; each component an integer with optional blanks and '+' around
  // it. Anything else (one component, five, empty, negative, too large) is nullopt.
  static std::optional<Version> TryParse(std::string_view text);
  // The defined components joined by '.'.
  std::string ToString() const;

  friend constexpr auto operator<=>(const Version&, const Version&) = default;
};

}  // namespace engine
