#pragma once
// The pointer events a component can take, one interface each. A component implements the ones it
// needs next to its Behaviour base, e.g.
//   class Booster : public engine::MonoBehaviour, public engine::ui::PointerDownHandler { ... };
// Events go to enabled components on active objects only.
#include "engine/ui/PointerEventData.hpp"

namespace engine::ui {

class PointerDownHandler {
 public:
  virtual ~PointerDownHandler() = default;
  virtual void OnPointerDown(PointerEventData& eventData) = 0;
};

class PointerUpHandler {
 public:
  virtual ~PointerUpHandler() = default;
  virtual void OnPointerUp(PointerEventData& eventData) = 0;
};

class PointerClickHandler {
 public:
  virtual ~PointerClickHandler() = default;
  virtual void OnPointerClick(PointerEventData& eventData) = 0;
};

class PointerEnterHandler {
 public:
  virtual ~PointerEnterHandler() = default;
  virtual void OnPointerEnter(PointerEventData& eventData) = 0;
};

class PointerExitHandler {
 public:
  virtual ~PointerExitHandler() = default;
  virtual void OnPointerExit(PointerEventData& eventData) = 0;
};

// Sent at the press to the drag handler chosen for the pointer, before any drag.
class InitializePotentialDragHandler {
 public:
  virtual ~InitializePotentialDragHandler() = default;
  virtual void OnInitializePotentialDrag(PointerEventData& eventData) = 0;
};

class BeginDragHandler {
 public:
  virtual ~BeginDragHandler() = default;
  virtual void OnBeginDrag(PointerEventData& eventData) = 0;
};

class DragHandler {
 public:
  virtual ~DragHandler() = default;
  virtual void OnDrag(PointerEventData& eventData) = 0;
};

class EndDragHandler {
 public:
  virtual ~EndDragHandler() = default;
  virtual void OnEndDrag(PointerEventData& eventData) = 0;
};

}  // namespace engine::ui
