#pragma once
// Names of the data layer's enumerations, as designers write them in catalogue assets and as log
// lines and analytics show them.
#include <optional>
#include <string>
#include <string_view>

#include "data/CurrencyType.hpp"
#include "data/GameMode.hpp"

// The enumeration name ("Soft", "Pvp"); a value outside the enumeration gives its number ("42").
std::string ToString(CurrencyType type);
std::string ToString(GameMode mode);

// The value of an enumeration name (exact case); none for any other text.
std::optional<CurrencyType> ParseCurrencyType(std::string_view name);
std::optional<GameMode> ParseGameMode(std::string_view name);
