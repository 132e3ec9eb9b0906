/*
 * Applies one remotely supplied value to one member of the configuration record. SetRemote finds
 * the member by its key, picks the converter for the member's type, tests the converted number
 * against the bounds kept here, and hands the result to the member's setter. The converters share
 * one outcome type: an empty value means refusal, and a set flag means the number was stored at a
 * 32-bit limit. The setter call comes last, so each refusal returns with the record untouched.
 */
#include "data/GameConfig.hpp"

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>

#include "engine/core/Log.hpp"
#include "engine/math/Saturate.hpp"
#include "engine/text/NumberFormat.hpp"
#include "engine/text/NumberParse.hpp"
#include "engine/text/TextCase.hpp"

namespace {

constexpr std::string_view kTag = "[GameConfig] ";

// The offered value as a log line shows it.
std::string Describe(const GameConfigValue& value) {
  return std::visit(
      [](const auto& v) -> std::string {
        // Quotes mark text, so a log line tells the text "12" from the number 12.
        if constexpr (std::is_same_v<std::decay_t<decltype(v)>, std::string>) return "\"" + v + "\"";
        else return engine::text::ToString(v);
      },
      value);
}

std::string_view TrimBlanks(std::string_view text) {
  constexpr std::string_view kBlanks = " \t\n\v\f\r";
  const auto first = text.find_first_not_of(kBlanks);
  // Without this return, an all-blank text would make substr start at npos, which throws.
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

// A conversion's outcome: the value in the member's kind, or none; `saturated` when a number was
// beyond the 32-bit range and stored at its limit.
struct Conversion {
  std::optional<GameConfigValue> value;
  bool saturated = false;
};

// 3000000000 becomes 2147483647 with `saturated` set; 12 stays 12 with it clear.
Conversion FromWide(std::int64_t v) {
  const std::int32_t held = engine::SaturateInt32(v);
  return {held, held != v};
}

// Cuts toward zero, as a cast would, but saturates instead of being undefined.
Conversion FromReal(double v) {
  if (std::isnan(v)) return {};
  const double whole = std::trunc(v);
  const std::int32_t held = engine::SaturateRealToInt32(whole);
  // Compared with the cut number, not with `v`, so losing a fraction is no saturation: 2.9 gives 2
  // with the flag clear.
  return {held, held != whole};
}

Conversion ToInt(const GameConfigValue& value) {
  if (const auto* v = std::get_if<std::int32_t>(&value)) return {*v};
  if (const auto* v = std::get_if<std::int64_t>(&value)) return FromWide(*v);
  if (const auto* v = std::get_if<float>(&value)) return FromReal(*v);
  if (const auto* v = std::get_if<double>(&value)) return FromReal(*v);
  if (const auto* text = std::get_if<std::string>(&value)) {
    // Whole numbers are tried first because a double cannot hold every 64-bit integer exactly;
    // text such as "2.9" falls through to the next line and is cut to 2. A bool matches no branch
    // and is refused.
    if (const auto whole = engine::text::TryParseInt64(*text)) return FromWide(*whole);
    if (const auto real = engine::text::TryParseDouble(*text, engine::text::NumberStyles::Float)) return FromReal(*real);
  }
  return {};
}

// The variant holds one kind at a time, so at most one of these tests sets `real`; a bool sets
// none and is refused.
Conversion ToFloat(const GameConfigValue& value) {
  std::optional<double> real;
  if (const auto* v = std::get_if<std::int32_t>(&value)) real = *v;
  if (const auto* v = std::get_if<std::int64_t>(&value)) real = static_cast<double>(*v);
  if (const auto* v = std::get_if<float>(&value)) real = *v;
  if (const auto* v = std::get_if<double>(&value)) real = *v;
  if (const auto* text = std::get_if<std::string>(&value)) {
    if (const auto parsed = engine::text::TryParseSingle(*text, engine::text::NumberStyles::Float)) real = *parsed;
  }
  // NaN and infinities are refused, and so is what a float cannot hold.
  if (!real || !(std::fabs(*real) <= std::numeric_limits<float>::max())) return {};
  return {static_cast<float>(*real)};
}

// Numbers are refused even when they are 0 or 1; only as text do these count. Case and surrounding
// blanks do not matter, so " TRUE " is true.
Conversion ToBool(const GameConfigValue& value) {
  if (const auto* v = std::get_if<bool>(&value)) return {*v};
  if (const auto* text = std::get_if<std::string>(&value)) {
    const std::string word = engine::text::ToLowerInvariant(TrimBlanks(*text));
    if (word == "true" || word == "1") return {true};
    if (word == "false" || word == "0") return {false};
  }
  return {};
}

Conversion ToText(const GameConfigValue& value) {
  // Numbers are not turned into text: a forceVersion sent as the number 2 is refused, while "2" is
  // taken.
  if (const auto* v = std::get_if<std::string>(&value)) return {*v};
  return {};
}

// What a refused value is not, by the member's type.
std::string_view Expected(GameConfigType type) {
  switch (type) {
    case GameConfigType::Bool: return "true or false";
    case GameConfigType::Int: return "a whole number";
    case GameConfigType::Float: return "a finite float";
    case GameConfigType::Text: return "a text";
    case GameConfigType::Enum: break;
  }
  return "a value of this member";
}

// Remote values that bound what the game waits for or builds, inclusive. The opening ad's wait holds
// the start-up and every return to the game; the traffic count is cars spawned at once.
struct RemoteLimit {
  std::string_view key;
  double lowest;
  double highest;
};
// Keys are property names, as in SetRemote, not the stored names with their underscore. A key
// without a row here has no bounds in this file.
constexpr RemoteLimit kRemoteLimits[] = {
    {"timeToWaitOpenAd", 0.0, 15.0},
    {"totalCarTraffic", 0.0, 100.0},
};

const RemoteLimit* LimitOf(std::string_view key) {
  for (const RemoteLimit& limit : kRemoteLimits)
    if (limit.key == key) return &limit;
  return nullptr;
}

// Reads converted values, whose numbers are int32 or float by then; a bool or a text gives none
// and so skips the bounds.
std::optional<double> NumberOf(const GameConfigValue& value) {
  if (const auto* v = std::get_if<std::int32_t>(&value)) return *v;
  if (const auto* v = std::get_if<float>(&value)) return *v;
  return std::nullopt;
}

}  // namespace

bool GameConfig::SetRemote(std::string_view key, const GameConfigValue& value) {
  const GameConfigMember* member = FindMember(key);
  if (member == nullptr || !member->remote) {
    engine::Debug::LogError(std::string(kTag) + "Remote key \"" + std::string(key) + "\" is not a remote member; ignored");
    return false;
  }
  Conversion converted;
  switch (member->type) {
    case GameConfigType::Bool: converted = ToBool(value); break;
    case GameConfigType::Int: converted = ToInt(value); break;
    case GameConfigType::Float: converted = ToFloat(value); break;
    case GameConfigType::Text: converted = ToText(value); break;
    // Leaves `converted` empty, so an enum member refuses every value. The enum rows of both
    // tables are Local and have already been turned away above.
    case GameConfigType::Enum: break;
  }
  if (!converted.value) {
    engine::Debug::LogError(std::string(kTag) + "Remote " + std::string(key) + " refused: " + Describe(value) + " is not " +
                            std::string(Expected(member->type)) + "; the stored value is kept");
    return false;
  }
  const RemoteLimit* limit = LimitOf(key);
  // The bounds apply to the converted number: for totalCarTraffic, 100.9 is cut to 100 and passes,
  // while 3000000000 saturates and is refused here.
  if (const auto number = NumberOf(*converted.value); limit && number && !(*number >= limit->lowest && *number <= limit->highest)) {
    engine::Debug::LogError(std::string(kTag) + "Remote " + std::string(key) + " refused: " + Describe(value) +
                            " is outside " + engine::text::ToString(limit->lowest) + " to " +
                            engine::text::ToString(limit->highest) + "; the stored value is kept");
    return false;
  }
  // Comes after the bounds test, so the warning never announces a limit value that is then
  // refused.
  if (converted.saturated) {
    engine::Debug::LogWarning(std::string(kTag) + "Remote " + std::string(key) + ": " + Describe(value) +
                              " is beyond the 32-bit range; " + Describe(*converted.value) + " is used");
  }
  member->set(*this, *converted.value);
  return true;
}
