#pragma once
// The rules of the game configuration's properties and the expanders of its member tables.
//
// GameConfigBase and GameConfig each declare their members once, in a table macro whose rows are
//   PLAIN(type, property, stored name, default on construction, scope)
//   GUARDED(type, property, stored name, default on construction, guard, limit, fallback, setter, scope)
// From those rows come the stored fields, the properties (`name()` and `set_name(value)`), the save
// layout (rows in stored order) and the member table of GameConfigMembers.hpp.
//
// A guarded getter reads the field; when the value is out of range it writes the fallback into the
// field (so the correction is saved with the next save) and returns it. Out of range is
//   Below:  not at least `limit` (a guard "negative" is Below 0)
//   AtMost: not above `limit`    (a guard "0 or less" is AtMost 0)
// so a NaN stored in a float member is out of range as well.
// Setters store on change only; a Positive setter ignores values that are not above 0.
#include <string>
#include <type_traits>
#include <utility>

enum class GameConfigGuard { Below, AtMost };
enum class GameConfigSetter { Store, Positive };
// Remote members can be overridden by remote configuration under their property name.
enum class GameConfigScope { Local, Remote };

namespace GameConfigRules {

// Scalars are returned by value, texts by reference.
template <class T>
using Get = std::conditional_t<std::is_scalar_v<T>, T, const T&>;

template <class T>
void Store(T& field, T value) {
  if (!(field == value)) field = std::move(value);
}

template <GameConfigGuard G, class T>
T Read(T& field, T limit, T fallback) {
  const bool inRange = G == GameConfigGuard::Below ? field >= limit : field > limit;
  if (!inRange) field = fallback;
  return field;
}

template <GameConfigSetter S, class T>
void Write(T& field, T value) {
  if (S == GameConfigSetter::Positive && !(value > T{})) return;
  Store(field, value);
}

}  // namespace GameConfigRules

// Expanders for the rows of the member tables, used inside the record classes.
#define TARMAC_GAME_CONFIG_FIELD(type, name, stored, init, ...) type name##_ = init;

#define TARMAC_GAME_CONFIG_SAVE(type, name, stored, ...) v(stored, self.name##_);

#define TARMAC_GAME_CONFIG_PLAIN_PROPERTY(type, name, stored, init, scope)            \
  GameConfigRules::Get<type> name() const { return name##_; }                         \
  void set_##name(type value) { GameConfigRules::Store(name##_, std::move(value)); }

#define TARMAC_GAME_CONFIG_GUARDED_PROPERTY(type, name, stored, init, guard, limit, fallback, setter, scope) \
  type name() { return GameConfigRules::Read<GameConfigGuard::guard, type>(name##_, limit, fallback); }     \
  void set_##name(type value) { GameConfigRules::Write<GameConfigSetter::setter, type>(name##_, value); }
