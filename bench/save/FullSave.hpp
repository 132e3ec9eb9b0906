#pragma once
// A full save graph as a long-played game has it: 6 stages of 10 levels, the given number of
// vehicles with 4 upgrade tracks and 3 specials each, 20 wheels, 20 paints and 12 mini missions.
#include "data/GameData.hpp"

GameData FullSave(int vehicles);
