#pragma once
// Calendar helpers on DateTime ticks (engine::Clock: local time, 100 ns since 0001-01-01).
#include <cstdint>
#include <string>
#include <string_view>

namespace DateTimeConverter {

// The date and time written in the text, in the invariant forms "yyyy-MM-dd", "yyyy/MM/dd" or
// "MM/dd/yyyy", each optionally followed (after 'T' or a blank) by "HH:mm", "HH:mm:ss" or
// "HH:mm:ss.fffffff" and a closing 'Z'; surrounding blanks are ignored. 1999-01-01 00:00 for text
// that does not read as a valid date.
std::int64_t ToDateTime(std::string_view text);

// The time left until `pointTicks` by engine::Clock: "mm:ss" under an hour, else "hh:mm:ss" (hours of
// the day only, so 25 hours read "01:00:00"); empty text once nothing is left.
std::string ToCountDown(std::int64_t pointTicks);

}  // namespace DateTimeConverter
