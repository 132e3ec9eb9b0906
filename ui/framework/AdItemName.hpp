#pragma once
// Item names of the ads the interface asks for during play: a fixed word, "_" and the name of the
// current level's mode (the running gameplay's mode when no level is current), e.g. "Nitro_Time".
#include <string>
#include <string_view>

std::string AdItemName(std::string_view word);
