#pragma once
// An on/off switch. A click flips it; setting isOn raises onValueChanged only when the value
// changes. In a toggle group, turning one on turns the others off, and the last one on cannot be
// turned off unless the group allows it; a toggle enabled while on turns the others off as well.
// The check graphic fades with the value.
#include "engine/core/EventSlot.hpp"
#include "engine/core/Ref.hpp"
#include "engine/ui/Selectable.hpp"

namespace engine::ui {

class ToggleGroup;

class Toggle : public Selectable, public PointerClickHandler {
 public:
  bool isOn() const { return isOn_; }
  void set_isOn(bool on) { Set(on, true); }
  void SetIsOnWithoutNotify(bool on) { Set(on, false); }

  ToggleGroup* group() const { return group_.get(); }
  void set_group(ToggleGroup* g);

  Graphic* graphic() const { return graphic_.get(); }
  void set_graphic(Graphic* g);

  void OnPointerClick(PointerEventData& eventData) override;
  void OnEnable() override;
  void OnDisable() override;

  EventSlot<bool> onValueChanged;

 private:
  friend class ToggleGroup;
  void Set(bool on, bool notify);
  void ShowGraphic();

  bool isOn_ = true;
  Ref<ToggleGroup> group_;
  Ref<Graphic> graphic_;
};

}  // namespace engine::ui
