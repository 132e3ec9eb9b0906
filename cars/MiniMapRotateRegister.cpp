/*
 * Registration is keyed by this object's transform: Start hands it to the static controller, and
 * OnDestroy hands the same one back, even when Start had found no minimap.
 */
#include "cars/MiniMapRotateRegister.hpp"

#include <fmt/format.h>

#include "cars/MiniMapController.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"

void MiniMapRotateRegister::Start() {
  if (!MiniMapController::RegisterRotateTrack(transform())) {
    engine::Debug::LogError(fmt::format("MiniMapRotateRegister: {}: no minimap controller in the scene", gameObject()->name()));
    return;
  }
  if (engine::SpriteRenderer* sprite = spriteRenderer.get()) sprite->set_enabled(true);
}

void MiniMapRotateRegister::OnDestroy() { MiniMapController::RemoveRotateTrack(transform()); }
