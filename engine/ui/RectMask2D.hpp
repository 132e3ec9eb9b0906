#pragma once
// A viewport mask: the widgets below it (and itself) show and take pointer hits only inside its
// rect, so the cards of a scroll view that lie outside its viewport can be neither seen nor pressed.
// A scroll view puts one on its viewport.
#include "engine/core/Component.hpp"
#include "engine/math/Vector.hpp"

namespace engine {
class GameObject;
}

namespace engine::ui {

class RectMask2D : public Behaviour {
 public:
  // True when the screen point lies inside the mask's rect.
  bool IsRaycastLocationValid(Vector2 screenPoint) const;
  // An enabled mask on `go` itself that clips `screenPoint` away; none when the point shows there.
  static const RectMask2D* ClipperOn(const GameObject* go, Vector2 screenPoint);
  // The same for the masks at and above `go`, nearest first.
  static const RectMask2D* ClipperAt(const GameObject* go, Vector2 screenPoint);
};

}  // namespace engine::ui
