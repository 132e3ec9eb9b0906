#pragma once
// What a pointer handler is told: where the pointer is and moved, where it was pressed, and which
// objects it is over, pressing and dragging.
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/core/Ref.hpp"
#include "engine/math/Vector.hpp"

namespace engine::ui {

class Graphic;

// The topmost widget under a screen point.
struct RaycastResult {
  Ref<GameObject> gameObject;
  Ref<Graphic> graphic;
  int sortingOrder = 0;
  int depth = 0;  // draw order within all canvases; higher is drawn later (on top)
  Vector2 screenPosition;
  bool isValid() const { return static_cast<bool>(gameObject); }
};

enum class InputButton { Left, Right, Middle };

class PointerEventData {
 public:
  int pointerId = 0;
  InputButton button = InputButton::Left;
  Vector2 position;       // pixels from the lower-left corner
  Vector2 delta;          // pixels moved since the last event of this pointer
  Vector2 pressPosition;  // where the press began
  int clickCount = 0;
  bool dragging = false;
  bool eligibleForClick = false;
  bool useDragThreshold = true;

  RaycastResult pointerCurrentRaycast;
  RaycastResult pointerPressRaycast;
  Ref<GameObject> pointerEnter;
  Ref<GameObject> pointerPress;     // the object that took the press (down or click handler)
  Ref<GameObject> rawPointerPress;  // the object under the press
  Ref<GameObject> pointerDrag;      // the drag handler chosen at the press
  std::vector<Ref<GameObject>> hovered;

  bool used = false;
  void Use() { used = true; }
  bool IsPointerMoving() const { return delta.sqrMagnitude() > 0.0f; }
};

}  // namespace engine::ui
