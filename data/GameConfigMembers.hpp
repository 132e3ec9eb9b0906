#pragma once
// The game configuration's member table: one entry per member of GameConfig and GameConfigBase, in
// stored order, expanded from the records' member tables. Remote configuration walks the remote
// entries (their names are the remote keys) to build its defaults and to copy fetched values back.
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

class GameConfig;

// A member's value, and a value offered for a member: the configuration's own kinds (bool, int32,
// float, text) plus the 64-bit integers and floats a remote service reads.
using GameConfigValue = std::variant<bool, std::int32_t, std::int64_t, float, double, std::string>;

enum class GameConfigType { Bool, Int, Float, Text, Enum };

struct GameConfigMember {
  std::string_view name;        // the property name; for remote members also the remote key
  std::string_view storedName;  // the member's name in the save file
  GameConfigType type = GameConfigType::Int;
  bool remote = false;
  // Reads through the property's getter (a guarded getter may store its fallback); an
  // enumeration reads as its Int32 number.
  GameConfigValue (*get)(GameConfig&) = nullptr;
  // Writes through the property's setter; `value` holds the member's own kind (bool, int32, float
  // or text; int32 for an enumeration).
  void (*set)(GameConfig&, const GameConfigValue& value) = nullptr;
};
