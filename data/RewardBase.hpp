#pragma once
// A garage item offered as a reward: a copy of a catalogue item with its resource folder, whose
// thumbnail loads from `resoucePath` + "/" + `id`.
#include "data/ItemBase.hpp"

class RewardBase : public ItemBase {};
