#pragma once
// How the records of the save and damage graphs are stored: the two libraries, a class's stored
// name, and the member table every record class provides.
//
// A record class declares
//   static constexpr SaveClass kSaveClass{"StoredName", SaveLibrary::Game};
//   static void SaveMembers(auto& self, auto& v) { v("member", self.member); ... }
// listing every stored member under its stored name in stored order (a derived class calls its
// base's table where the base's members are stored). The visitor `v` is called as
//   v(name, field)           bool, std::int32_t, std::int64_t, float, std::string, an enumeration
//                            with a SaveEnum, a record (by value) or std::optional of a record
//   v.List(name, vector)     a List`1 of records
//   v.Array(name, vector)    an array of records (value types) or of bool
// An enumeration declares its stored name with a SaveEnum specialisation next to it.
#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

enum class SaveLibrary : std::uint8_t {
  Game,  // the game's code library
  Base,  // the framework library
};

// The library text stored in the stream.
std::string_view SaveLibraryText(SaveLibrary library);

struct SaveClass {
  std::string_view name;
  SaveLibrary library = SaveLibrary::Game;
  // A value type is stored in place where it is held (nested record); a class as its own record.
  bool valueType = false;
};

// Specialised per stored enumeration: its stored class and which numbers are its values,
//   static constexpr SaveClass kSaveClass{...};
//   static constexpr bool Holds(std::int32_t value);
template <class E>
struct SaveEnum;

template <class T>
concept SaveRecord = requires { T::kSaveClass; };

template <class E>
concept SaveEnumeration = std::is_enum_v<E> && requires(std::int32_t value) {
  SaveEnum<E>::kSaveClass;
  { SaveEnum<E>::Holds(value) } -> std::same_as<bool>;
};

template <class T>
constexpr SaveClass SaveClassOf() {
  if constexpr (SaveEnumeration<T>) {
    return SaveEnum<T>::kSaveClass;
  } else {
    return T::kSaveClass;
  }
}

// "System.Collections.Generic.List`1[[E, L]]" and "E[]" for an element class.
std::string SaveListClassName(const SaveClass& element);
std::string SaveArrayClassName(const SaveClass& element);

// A distinct address per type, to key per-type caches.
template <class T>
inline constexpr char kSaveTypeKey = 0;
