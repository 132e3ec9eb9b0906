#pragma once
// Turns pointer input into widget events. Pointers (touches or test fingers, by id) press, move and
// release at screen positions; each position is hit-tested against the widgets of the screen-space
// canvases and the events go to handler components as the engine sends them:
//   press:   enter/exit for the new object under the pointer, down (to the first handler up the
//            chain, else the click handler becomes the pressed object), potential drag;
//   move:    enter/exit, then a drag once the pointer moved past the drag threshold (begin drag,
//            drag; a drag taken by another object than the pressed one cancels the press with an up);
//   release: up to the pressed object, click when the release lands on the same click handler and
//            the press was not cancelled, end drag, then exit for everything hovered.
// Hit test: enabled graphics with raycastTarget on active objects under an enabled canvas, inside
// their rect, not below a canvas group that blocks no raycasts; the one drawn last wins.
// The device's touches are fed in at the start of every frame. Per runtime.
#include <map>
#include <vector>

#include "engine/core/Runtime.hpp"
#include "engine/ui/PointerEventData.hpp"

namespace engine::ui {

class EventSystem : public RuntimeService {
 public:
  EventSystem();
  ~EventSystem() override;

  static EventSystem& current() { return Runtime::Current().Service<EventSystem>(); }

  // Every widget hit at the point, topmost first.
  std::vector<RaycastResult> RaycastAll(Vector2 screenPosition);
  // The topmost widget hit; invalid when none.
  RaycastResult Raycast(Vector2 screenPosition);

  void PointerDown(int pointerId, Vector2 screenPosition);
  void PointerMove(int pointerId, Vector2 screenPosition);
  void PointerUp(int pointerId, Vector2 screenPosition);
  bool IsPointerDown(int pointerId) const;
  // True when the pointer is over a widget that takes hits.
  bool IsPointerOverGameObject(int pointerId) const;
  // The pointer's state; none for a pointer that is not down.
  const PointerEventData* Pointer(int pointerId) const;

  // Feeds the device's touches (called at the start of every frame).
  void ProcessTouches();

  int pixelDragThreshold = 10;
  bool sendTouchEvents = true;

 private:
  // Updates a pointer that is down to a new position and hit; none when it is not down.
  PointerEventData* MoveTo(int pointerId, Vector2 screenPosition);
  void ExitAndEnter(PointerEventData& data, GameObject* newEnter);
  void Drag(PointerEventData& data);

  std::map<int, PointerEventData> pointers_;
  std::map<int, bool> touchDown_;  // fingers pressed through ProcessTouches
  int systemId_ = 0;
};

}  // namespace engine::ui
