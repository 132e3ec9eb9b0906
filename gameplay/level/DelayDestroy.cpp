/*
 * Schedules the destruction of the whole game object, not just this component.
 */
#include "gameplay/level/DelayDestroy.hpp"

#include "engine/core/Runtime.hpp"

void DelayDestroy::Destroy(float delay) { engine::Destroy(gameObject(), delay); }
