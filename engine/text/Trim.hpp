#pragma once
// Surrounding white space taken off a text, as .NET's String.Trim() does for the ASCII blanks
// (space, tab, line feed, vertical tab, form feed, carriage return).
#include <string_view>

namespace engine::text {

std::string_view Trim(std::string_view text);

}  // namespace engine::text
