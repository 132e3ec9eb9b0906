#pragma once
// One JSON value read as a field of a given type: the value, or the reason it has none, told as what
// was expected ("a 32-bit whole number"), for the caller's own log line. Whole numbers must fit the
// type; reals must fit a float (a conversion past its range would be undefined).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace engine {

template <class T>
struct JsonField {
  std::optional<T> value;
  std::string_view expected;  // set when there is no value

  explicit operator bool() const { return value.has_value(); }
};

template <class T>
JsonField<T> ReadJsonField(const nlohmann::json& v);
template <>
JsonField<bool> ReadJsonField(const nlohmann::json& v);
template <>
JsonField<std::int32_t> ReadJsonField(const nlohmann::json& v);
template <>
JsonField<std::int64_t> ReadJsonField(const nlohmann::json& v);
template <>
JsonField<float> ReadJsonField(const nlohmann::json& v);
template <>
JsonField<std::string> ReadJsonField(const nlohmann::json& v);

}  // namespace engine
