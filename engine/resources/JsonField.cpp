/*
 * Converts one JSON value to a requested type without coercion: each reader tests the JSON kind
 * and range first, then returns either the value or a phrase naming what was expected.
 */
#include "engine/resources/JsonField.hpp"

#include <limits>

#include <nlohmann/json.hpp>

#include "engine/math/Saturate.hpp"

namespace engine {

template <>
JsonField<bool> ReadJsonField(const nlohmann::json& v) {
  if (v.is_boolean()) return {v.get<bool>(), {}};
  // The phrase is a string literal, so the string_view stays valid after the return.
  return {std::nullopt, "true or false"};
}

template <>
JsonField<std::int64_t> ReadJsonField(const nlohmann::json& v) {
  // A whole number past the signed 64-bit range comes as unsigned; read as signed it would wrap.
  const bool fits = v.is_number_integer() && !(v.is_number_unsigned() && v.get<std::uint64_t>() >
                                                                            static_cast<std::uint64_t>(
                                                                                std::numeric_limits<std::int64_t>::max()));
  // A real such as 1.0 is not an integer to the library and is refused as well.
  if (fits) return {v.get<std::int64_t>(), {}};
  return {std::nullopt, "a 64-bit whole number"};
}

template <>
JsonField<std::int32_t> ReadJsonField(const nlohmann::json& v) {
  // Reads wide first, then narrows: 3000000000 passes the 64-bit reader but has no 32-bit value,
  // so the caller gets the 32-bit wording.
  const JsonField<std::int64_t> wide = ReadJsonField<std::int64_t>(v);
  if (const std::optional<std::int32_t> narrow = wide ? CheckedInt32(*wide.value) : std::nullopt) return {narrow, {}};
  return {std::nullopt, "a 32-bit whole number"};
}

template <>
JsonField<float> ReadJsonField(const nlohmann::json& v) {
  // NaN fails both comparisons below, which sends non-numbers to the same refusal as out-of-range
  // values.
  const double d = v.is_number() ? v.get<double>() : std::numeric_limits<double>::quiet_NaN();
  if (d >= -std::numeric_limits<float>::max() && d <= std::numeric_limits<float>::max())
    return {static_cast<float>(d), {}};
  return {std::nullopt, "a number"};
}

template <>
JsonField<std::string> ReadJsonField(const nlohmann::json& v) {
  if (v.is_string()) return {v.get<std::string>(), {}};
  return {std::nullopt, "a text"};
}

}  // namespace engine
