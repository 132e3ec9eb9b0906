/*
 * Converts two enumerations to and from text through one table each, which both directions search
 * from the top, so a name is written in a single place.
 */
#include "data/EnumNames.hpp"

#include <array>
#include <utility>

namespace {

// The size must equal the number of rows. Too many rows fail to compile, while a size of 7 with
// these six rows would add a zeroed pair, letting empty text parse as Level.
constexpr std::array<std::pair<CurrencyType, std::string_view>, 6> kCurrencyTypes = {{
    {CurrencyType::Level, "Level"},
    {CurrencyType::Ad, "Ad"},
    {CurrencyType::Soft, "Soft"},
    {CurrencyType::Hard, "Hard"},
    {CurrencyType::VIP, "VIP"},
    {CurrencyType::Other, "Other"},
}};

constexpr std::array<std::pair<GameMode, std::string_view>, 14> kGameModes = {{
    {GameMode::Time, "Time"},
    {GameMode::Destroy, "Destroy"},
    {GameMode::Trial, "Trial"},
    {GameMode::JumpDistance, "JumpDistance"},
    {GameMode::Pvp, "Pvp"},
    {GameMode::Free, "Free"},
    {GameMode::Megaramp, "Megaramp"},
    {GameMode::Parking, "Parking"},
    {GameMode::EscapePolice, "EscapePolice"},
    {GameMode::SpeedCapture, "SpeedCapture"},
    {GameMode::Drift, "Drift"},
    {GameMode::AirTime, "AirTime"},
    {GameMode::JumpCrash, "JumpCrash"},
    {GameMode::All, "All"},
}};

template <class E, std::size_t N>
std::string NameIn(const std::array<std::pair<E, std::string_view>, N>& table, E value) {
  for (const auto& [v, name] : table)
    if (v == value) return std::string(name);
  // A value without a row still gives readable text instead of failing.
  return std::to_string(static_cast<int>(value));
}

// Only names are matched, so the number text NameIn gives for an unlisted value does not convert
// back.
template <class E, std::size_t N>
std::optional<E> ValueIn(const std::array<std::pair<E, std::string_view>, N>& table, std::string_view text) {
  for (const auto& [v, name] : table)
    if (name == text) return v;
  return std::nullopt;
}

}  // namespace

std::string ToString(CurrencyType type) { return NameIn(kCurrencyTypes, type); }
std::string ToString(GameMode mode) { return NameIn(kGameModes, mode); }
std::optional<CurrencyType> ParseCurrencyType(std::string_view name) { return ValueIn(kCurrencyTypes, name); }
std::optional<GameMode> ParseGameMode(std::string_view name) { return ValueIn(kGameModes, name); }
