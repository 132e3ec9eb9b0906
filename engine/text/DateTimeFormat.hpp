#pragma once
// Invariant-culture text of a calendar time given as DateTime ticks (engine::Clock), as
// DateTime.ToString(format) prints it: custom patterns ("yyyy.MM.dd.HH.mm.ss", "hh:mm:ss") with
// d dd ddd dddd, M MM MMM MMMM, y yy yyy yyyy, h hh (12-hour), H HH, m mm, s ss, f..fffffff and
// F..FFFFFFF (fractions), t tt (AM/PM), g (era), ':' and '/', quoted or escaped literals and '%'
// before a lone specifier; and the one-letter standard patterns d D f F g G m M o O r R s t T u y Y.
// An empty format is "G" ("MM/dd/yyyy HH:mm:ss"). Times carry no zone: 'z' and 'K' print nothing.
// Ticks outside 0001-01-01 .. 9999-12-31 are clamped into that range.
#include <cstdint>
#include <string>
#include <string_view>

namespace engine::text {

std::string FormatDateTime(std::int64_t ticks, std::string_view format = {});

}  // namespace engine::text
