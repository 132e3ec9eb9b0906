/*
 * Takes its own object out of the scene during Awake.
 */
#include "framework/DestroyOnAwake.hpp"

#include "engine/core/Runtime.hpp"

void DestroyOnAwake::Awake() { engine::DestroyImmediate(gameObject()); }
