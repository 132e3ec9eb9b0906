/*
 * Parses and prints dotted versions, with -1 standing for an absent build or revision in both
 * directions.
 */
#include "engine/text/Version.hpp"

#include "engine/text/NumberFormat.hpp"
#include "engine/text/NumberParse.hpp"

namespace engine {

std::optional<Version> Version::TryParse(std::string_view text) {
  // Absent parts keep these values, so "1.2" gives {1, 2, -1, -1}.
  int parts[4] = {0, 0, -1, -1};
  int count = 0;
  while (true) {
    const std::size_t dot = text.find('.');
    // Stops a fifth component before it is written past the array.
    if (count == 4) return std::nullopt;
    const auto part = text::TryParseInt32(text.substr(0, dot), text::NumberStyles::Integer);
    if (!part || *part < 0) return std::nullopt;
    parts[count++] = *part;
    if (dot == std::string_view::npos) break;
    // After a trailing dot the rest is empty, which the integer parser refuses.
    text.remove_prefix(dot + 1);
  }
  if (count < 2) return std::nullopt;
  return Version{parts[0], parts[1], parts[2], parts[3]};
}

std::string Version::ToString() const {
  std::string out = text::ToString(major);
  const auto part = [&out](int value) {
    out += '.';
    out += text::ToString(value);
  };
  part(minor);
  if (build >= 0) {
    part(build);
    // Printed only after a build, so a revision never takes the build's place.
    if (revision >= 0) part(revision);
  }
  return out;
}

}  // namespace engine
