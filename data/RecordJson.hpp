#pragma once
// A stored record as JSON, one member per stored field under its stored name and in stored order,
// as the engine's JSON writer prints serialised objects: numbers and booleans as themselves, texts
// as strings, enumerations as their numbers, nested records as objects, lists and arrays as arrays.
// Floats print their shortest text (0.05, not 0.0500000007). Used where the game reports a record
// in a log line or a form.
#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "data/SaveLayout.hpp"

class RecordJson {
 public:
  template <SaveRecord T>
  static nlohmann::ordered_json Write(const T& record) {
    nlohmann::ordered_json out = nlohmann::ordered_json::object();
    Writer w{out};
    T::SaveMembers(record, w);
    return out;
  }

 private:
  struct Writer {
    nlohmann::ordered_json& out;

    template <class V>
    void operator()(std::string_view name, const V& value) {
      out[std::string(name)] = Value(value);
    }
    template <class V>
    void List(std::string_view name, const std::vector<V>& values) {
      out[std::string(name)] = Values(values);
    }
    template <class V>
    void Array(std::string_view name, const std::vector<V>& values) {
      out[std::string(name)] = Values(values);
    }
  };

  template <class V>
  static nlohmann::ordered_json Values(const std::vector<V>& values) {
    nlohmann::ordered_json array = nlohmann::ordered_json::array();
    for (const auto& v : values) array.push_back(Value(static_cast<const V&>(v)));
    return array;
  }

  template <class V>
  static nlohmann::ordered_json Value(const V& value) {
    if constexpr (std::is_same_v<V, float>) {
      // The float's shortest text read back as a double keeps that text when printed.
      char text[32];
      const auto end = std::to_chars(text, text + sizeof(text), value).ptr;
      *end = '\0';
      return std::strtod(text, nullptr);
    } else if constexpr (std::is_enum_v<V>) {
      return static_cast<std::underlying_type_t<V>>(value);
    } else if constexpr (SaveRecord<V>) {
      return Write(value);
    } else {
      return value;
    }
  }
  template <class V>
  static nlohmann::ordered_json Value(const std::optional<V>& value) {
    return value ? Value(*value) : nlohmann::ordered_json();
  }
};
