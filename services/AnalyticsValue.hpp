#pragma once
// One value of an analytics event parameter or user property, of the kinds callers pass: text,
// 32-bit and 64-bit integers, 32-bit and 64-bit floats, or any other value, which travels as its
// display text (a boolean is "True" or "False"; other integer widths their decimal digits; an enum
// its name through Display). A default value, or a null text, is absent.
//
// AnalyticsParameters keeps the order in which the entries were given.
#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class AnalyticsValue {
 public:
  enum class Kind { Absent, Text, Int32, Int64, Float, Double, Other };

  AnalyticsValue() = default;
  AnalyticsValue(std::nullptr_t) {}
  AnalyticsValue(const char* text);
  AnalyticsValue(std::string text) : kind_(Kind::Text), text_(std::move(text)) {}
  AnalyticsValue(std::string_view text) : kind_(Kind::Text), text_(text) {}
  AnalyticsValue(float v) : kind_(Kind::Float), number_(v) {}
  AnalyticsValue(double v) : kind_(Kind::Double), number_(v) {}
  AnalyticsValue(bool v) : kind_(Kind::Other), text_(v ? "True" : "False") {}
  template <std::integral T>
    requires(!std::same_as<T, bool> && !std::same_as<T, char>)
  AnalyticsValue(T v) {
    if constexpr (std::signed_integral<T> && sizeof(T) == 4) {
      kind_ = Kind::Int32, integer_ = v;
    } else if constexpr (std::signed_integral<T> && sizeof(T) == 8) {
      kind_ = Kind::Int64, integer_ = v;
    } else {
      kind_ = Kind::Other, text_ = std::to_string(v);
    }
  }
  // Any other value, given by its display text.
  static AnalyticsValue Display(std::string text);

  Kind kind() const { return kind_; }
  bool absent() const { return kind_ == Kind::Absent; }
  // Text and Other.
  const std::string& text() const { return text_; }
  // Int32 and Int64.
  std::int64_t integer() const { return integer_; }
  // Float (widened exactly) and Double.
  double number() const { return number_; }
  // Text as it is, numbers in their invariant default text ("0.5", "7"), Other as given.
  std::string DisplayText() const;

 private:
  Kind kind_ = Kind::Absent;
  std::string text_;
  std::int64_t integer_ = 0;
  double number_ = 0.0;
};

using AnalyticsParameters = std::vector<std::pair<std::string, AnalyticsValue>>;
