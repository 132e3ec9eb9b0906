/*
 * Expands the two member tables into one constant array whose rows carry type-erased accessors,
 * and derives the remote subset from it at compile time. Values cross between the typed properties
 * and GameConfigValue through ToValue and FromValue, which the generated get and set functions
 * call. The spans and pointers handed out refer to these static arrays, so they stay valid for the
 * whole run.
 */
#include "data/GameConfigMembers.hpp"

#include <algorithm>
#include <array>
#include <type_traits>

#include "data/GameConfig.hpp"

namespace {

template <class T>
constexpr GameConfigType TypeOf() {
  if constexpr (std::is_same_v<T, bool>) return GameConfigType::Bool;
  else if constexpr (std::is_same_v<T, std::int32_t>) return GameConfigType::Int;
  else if constexpr (std::is_same_v<T, float>) return GameConfigType::Float;
  else if constexpr (std::is_same_v<T, std::string>) return GameConfigType::Text;
  else {
    // A row whose type is neither one of the four kinds nor an enumeration stops the build here.
    static_assert(std::is_enum_v<T>);
    return GameConfigType::Enum;
  }
}

template <class T>
GameConfigValue ToValue(const T& value) {
  if constexpr (std::is_enum_v<T>) return static_cast<std::int32_t>(value);
  else return value;
}

template <class T>
T FromValue(const GameConfigValue& value) {
  // std::get throws std::bad_variant_access when another alternative is held, so an int64 or
  // double must be converted to the member's own kind before `set` is called.
  if constexpr (std::is_enum_v<T>) return static_cast<T>(std::get<std::int32_t>(value));
  else return std::get<T>(value);
}

// The lambdas capture nothing, so they convert to plain function pointers and the table can stay
// constexpr.
#define TARMAC_GAME_CONFIG_ENTRY(type, name, stored, init, scope)                                          \
  GameConfigMember{#name, stored, TypeOf<type>(), GameConfigScope::scope == GameConfigScope::Remote,       \
                   [](GameConfig& c) -> GameConfigValue { return ToValue<type>(c.name()); },               \
                   [](GameConfig& c, const GameConfigValue& v) { c.set_##name(FromValue<type>(v)); }},
// The guard columns are dropped because name() and set_name() already apply them.
#define TARMAC_GAME_CONFIG_GUARDED_ENTRY(type, name, stored, init, guard, limit, fallback, setter, scope) \
  TARMAC_GAME_CONFIG_ENTRY(type, name, stored, init, scope)

constexpr GameConfigMember kMembers[] = {
    TARMAC_GAME_CONFIG_MEMBERS(TARMAC_GAME_CONFIG_ENTRY, TARMAC_GAME_CONFIG_GUARDED_ENTRY)
        TARMAC_GAME_CONFIG_BASE_MEMBERS(TARMAC_GAME_CONFIG_ENTRY, TARMAC_GAME_CONFIG_GUARDED_ENTRY)};

constexpr bool IsRemote(const GameConfigMember& member) { return member.remote; }

constexpr auto kRemoteMembers = [] {
  // The count is a template argument and so a constant expression; the same predicate counts and
  // copies, so the array is filled exactly.
  std::array<GameConfigMember, std::ranges::count_if(kMembers, IsRemote)> remote{};
  std::ranges::copy_if(kMembers, remote.begin(), IsRemote);
  return remote;
}();

}  // namespace

std::span<const GameConfigMember> GameConfig::Members() { return kMembers; }

std::span<const GameConfigMember> GameConfig::RemoteMembers() { return kRemoteMembers; }

const GameConfigMember* GameConfig::FindMember(std::string_view name) {
  const auto* found = std::ranges::find(kMembers, name, &GameConfigMember::name);
  return found == std::end(kMembers) ? nullptr : found;
}
