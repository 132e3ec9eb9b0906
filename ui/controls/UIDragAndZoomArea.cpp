/*
 * Turns finger drags into orbit values for the vehicle camera. OnDrag writes the shared pair,
 * LateUpdate damps it towards zero, and the camera pulls it through the function that Awake hands
 * to InputManager. ClearOrbit is the common way back to rest.
 */
#include "ui/controls/UIDragAndZoomArea.hpp"

#include "engine/core/PerRuntime.hpp"
#include "engine/core/Time.hpp"
#include "engine/math/Mathf.hpp"
#include "engine/ui/PointerEventData.hpp"
#include "framework/GameStateManager.hpp"
#include "vehicle/InputManager.hpp"

namespace {

struct Statics {
  float orbitX = 0.0f;
  float orbitY = 0.0f;
};

Statics& statics() { return engine::PerRuntime<Statics>::Get(); }

void ClearOrbit() {
  statics().orbitX = 0.0f;
  statics().orbitY = 0.0f;
}

}  // namespace

float UIDragAndZoomArea::orbitX() { return engine::PerRuntime<Statics>::Peek().orbitX; }
float UIDragAndZoomArea::orbitY() { return engine::PerRuntime<Statics>::Peek().orbitY; }
engine::Vector2 UIDragAndZoomArea::zoom() { return engine::Vector2::zero(); }

void UIDragAndZoomArea::Awake() {
  GameStateManager::OnGameStateChanged().Add(this, &UIDragAndZoomArea::OnGameStateChanged);
  // The function captures no area and reads only static values, so it stays usable after the area
  // that installed it is destroyed.
  vehicle::InputManager::SetCameraOrbitSource([](float& x, float& y, float& zoomInput) {
    x = orbitX();
    y = orbitY();
    zoomInput = zoom().y;
  });
}

void UIDragAndZoomArea::OnGameStateChanged(GameState current, GameState /*last*/, const GameStateData& /*data*/) {
  if (current != GameState::Play) ClearOrbit();
}

void UIDragAndZoomArea::OnDrag(engine::ui::PointerEventData& eventData) {
  // Each drag event replaces the value instead of adding to it: 8 pixels give 8 * 0.25 = 2 units,
  // however far the finger moved before.
  statics().orbitX = eventData.delta.x * kDragGain;
  statics().orbitY = eventData.delta.y * kDragGain;
  if (GameStateManager::CurrentState() != GameState::Play) ClearOrbit();
}

void UIDragAndZoomArea::OnEndDrag(engine::ui::PointerEventData& /*eventData*/) { ClearOrbit(); }

void UIDragAndZoomArea::LateUpdate() {
  Statics& s = statics();
  const float dt = engine::Time::deltaTime();
  // An axis already at exactly 0 is skipped, so it leaves the shared velocity to the other one.
  if (s.orbitX != 0.0f) s.orbitX = engine::Mathf::SmoothDamp(s.orbitX, 0.0f, velocity_, kDecaySmoothSeconds, dt);
  if (s.orbitY != 0.0f) s.orbitY = engine::Mathf::SmoothDamp(s.orbitY, 0.0f, velocity_, kDecaySmoothSeconds, dt);
}
