#pragma once
// Composite formatting as string.Format does it with the invariant culture:
//   Format("{0:D2}:{1:D2}:{2:D3}", 1, 5, 250) -> "01:05:250"
//   Format("{0}/{1}M", 31.5f, 35) -> "31.5/35M"
// An item is "{index[,alignment][:format]}": numbers go through ToString(value, format), booleans
// and texts ignore the format; a positive alignment pads on the left, a negative one on the right;
// "{{" and "}}" are literal braces. A malformed format text or an index without an argument logs
// an error and gives the format text unchanged.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "engine/text/NumberFormat.hpp"

namespace engine::text {

// One argument of Format: a number, a boolean or a text (viewed, not copied: it lives for the call).
class FormatArg {
 public:
  template <Integer T>
  FormatArg(T v) {  // NOLINT(google-explicit-constructor): arguments convert implicitly
    if constexpr (std::signed_integral<T>) {
      kind_ = Kind::Signed;
      signed_ = v;
    } else {
      kind_ = Kind::Unsigned;
      unsigned_ = v;
    }
  }
  FormatArg(float v) : kind_(Kind::Single), single_(v) {}
  FormatArg(double v) : kind_(Kind::Double), double_(v) {}
  FormatArg(bool v) : kind_(Kind::Bool), bool_(v) {}
  FormatArg(char v) : kind_(Kind::Text), text_(&chars_[0], 1), chars_{v} {}
  FormatArg(const char* v) : kind_(Kind::Text), text_(v) {}
  FormatArg(std::string_view v) : kind_(Kind::Text), text_(v) {}
  FormatArg(const std::string& v) : kind_(Kind::Text), text_(v) {}
  FormatArg(const FormatArg&) = delete;
  FormatArg& operator=(const FormatArg&) = delete;

  // The argument's text under `format` (empty for the default text).
  std::string ToText(std::string_view format) const;

 private:
  enum class Kind { Signed, Unsigned, Single, Double, Bool, Text };
  Kind kind_;
  union {
    std::int64_t signed_;
    std::uint64_t unsigned_;
    float single_;
    double double_;
    bool bool_;
  };
  std::string_view text_;
  char chars_[1] = {};
};

std::string FormatList(std::string_view format, std::span<const FormatArg> args);

template <typename... Args>
std::string Format(std::string_view format, const Args&... args) {
  if constexpr (sizeof...(Args) == 0) {
    return FormatList(format, {});
  } else {
    const FormatArg list[] = {FormatArg(args)...};
    return FormatList(format, list);
  }
}

}  // namespace engine::text
