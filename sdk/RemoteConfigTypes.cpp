/*
 * Turns default values into configuration text, reads that text back as a number or boolean, and
 * gives names to the fetch enums. FromDefault picks the text form by the held type; each typed
 * reader parses the stored text anew on every call and throws, quoting the text, when it does not
 * fit.
 */
#include "sdk/RemoteConfigTypes.hpp"

#include <array>
#include <stdexcept>

#include "engine/text/NumberFormat.hpp"
#include "engine/text/NumberParse.hpp"
#include "engine/text/TextCase.hpp"

namespace sdk {

std::string_view ToString(LastFetchStatus status) {
  switch (status) {
    case LastFetchStatus::Success: return "Success";
    case LastFetchStatus::Failure: return "Failure";
    case LastFetchStatus::Pending: return "Pending";
  }
  // Reached only by a value outside the enum, such as a cast integer.
  return "Unknown";
}

std::string_view ToString(FetchFailureReason reason) {
  switch (reason) {
    case FetchFailureReason::Invalid: return "Invalid";
    case FetchFailureReason::Throttled: return "Throttled";
    case FetchFailureReason::Error: return "Error";
  }
  return "Unknown";
}

ConfigValue ConfigValue::FromDefault(const RemoteValue& value) {
  return ConfigValue(std::visit(
      [](const auto& v) -> std::string {
        using T = std::decay_t<decltype(v)>;
        // The branch is picked at compile time; bool needs its own, or it would go to the number
        // formatting below.
        if constexpr (std::is_same_v<T, std::string>) return v;
        else if constexpr (std::is_same_v<T, bool>) return v ? "true" : "false";
        else return engine::text::ToString(v);
      },
      value));
}

std::int64_t ConfigValue::LongValue() const {
  if (const auto v = engine::text::TryParseInt64(text_)) return *v;
  throw std::invalid_argument("\"" + text_ + "\" is not a whole number");
}

bool ConfigValue::BooleanValue() const {
  static constexpr std::array<std::string_view, 6> kTrue{"1", "true", "t", "yes", "y", "on"};
  static constexpr std::array<std::string_view, 7> kFalse{"0", "false", "f", "no", "n", "off", ""};
  // Lowering the case first lets "ON" match "on"; blanks are not trimmed, so " on" matches neither
  // list and throws.
  const std::string word = engine::text::ToLowerInvariant(text_);
  for (std::string_view t : kTrue)
    if (word == t) return true;
  for (std::string_view f : kFalse)
    if (word == f) return false;
  throw std::invalid_argument("\"" + text_ + "\" is not a boolean");
}

double ConfigValue::DoubleValue() const {
  if (const auto v = engine::text::TryParseDouble(text_, engine::text::NumberStyles::Float)) return *v;
  throw std::invalid_argument("\"" + text_ + "\" is not a number");
}

}  // namespace sdk
