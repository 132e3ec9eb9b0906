#pragma once
// The app-wide graphics tiers, and how a quality listener compares the current tier with its own.
#include <string_view>

enum class Quality : int { Unknown = -1, Low = 0, Normal = 1, High = 2, Ultra = 3 };

enum class MatchType : int { Lower = 0, Equal = 1, Higher = 2 };

// The tier's name as the settings panel shows it: "UNKNOWN", "LOW", "NORMAL", "HIGH", "ULTRA".
std::string_view QualityName(Quality quality);
