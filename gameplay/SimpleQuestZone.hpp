#pragma once
// A leveled world challenge (a jump ramp, a speed camera): the racing manager shows and hides these
// with the quest zones. Its levels, tests and rewards are built with the challenges themselves.
#include "engine/core/MonoBehaviour.hpp"

class SimpleQuestZone : public engine::MonoBehaviour {};
