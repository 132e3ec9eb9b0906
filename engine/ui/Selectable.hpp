#pragma once
// Base of the widgets a person operates (buttons, toggles, sliders, scroll views' bars, inputs):
// the interactable switch, combined with the canvas groups above, and whether a pointer is inside
// or pressing it.
#include "engine/core/MonoBehaviour.hpp"
#include "engine/core/Ref.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/PointerHandlers.hpp"

namespace engine::ui {

class Selectable : public MonoBehaviour,
                   public PointerDownHandler,
                   public PointerUpHandler,
                   public PointerEnterHandler,
                   public PointerExitHandler {
 public:
  bool interactable() const { return interactable_; }
  void set_interactable(bool on) { interactable_ = on; }
  // Interactable, and no canvas group above forbids interaction.
  bool IsInteractable() const;
  // Enabled and on an active object.
  bool IsActive() const { return isActiveAndEnabled(); }

  Graphic* targetGraphic() const { return targetGraphic_.get(); }
  void set_targetGraphic(Graphic* g) { targetGraphic_ = Ref<Graphic>(g); }

  bool isPointerInside() const { return pointerInside_; }
  bool isPointerDown() const { return pointerDown_; }

  void OnPointerDown(PointerEventData& eventData) override;
  void OnPointerUp(PointerEventData& eventData) override;
  void OnPointerEnter(PointerEventData& eventData) override;
  void OnPointerExit(PointerEventData& eventData) override;
  void OnDisable() override;

 private:
  bool interactable_ = true;
  bool pointerInside_ = false;
  bool pointerDown_ = false;
  Ref<Graphic> targetGraphic_;
};

}  // namespace engine::ui
