#pragma once
// The touch area over the driving view: while the game is in play, a drag on it gives orbit values
// that the vehicle package's camera reads as its orbit input; between drag events the values die
// away smoothly (one shared damping velocity, 0.3 s), and a drag end or leaving Play zeroes them.
// The values are per runtime and shared by every area.
#include "engine/core/MonoBehaviour.hpp"
#include "engine/math/Vector.hpp"
#include "engine/ui/PointerHandlers.hpp"
#include "framework/GameState.hpp"
#include "framework/GameStateData.hpp"

class UIDragAndZoomArea : public engine::MonoBehaviour, public engine::ui::DragHandler, public engine::ui::EndDragHandler {
 public:
  static constexpr float kDragGain = 0.25f;           // orbit units per pixel of one drag event
  static constexpr float kDecaySmoothSeconds = 0.3f;

  static float orbitX();
  static float orbitY();
  static engine::Vector2 zoom();  // stays (0, 0)

  void Awake() override;
  void OnDrag(engine::ui::PointerEventData& eventData) override;
  void OnEndDrag(engine::ui::PointerEventData& eventData) override;
  void LateUpdate() override;

 private:
  void OnGameStateChanged(GameState current, GameState last, const GameStateData& data);

  float velocity_ = 0.0f;  // the damping velocity both decays share
};
