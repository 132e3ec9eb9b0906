/*
 * Sizes a slider sprite inside a background sprite, with OnValidate laying out both and set_Value
 * scaling the slider's width.
 */
#include "ui/widgets/ProcessBar3D.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/render/SpriteRenderer.hpp"

// The value is not clamped. With the default sizes, 0.5 gives a width of 0.5 × (5.0 − 0.2) = 2.4.
void ProcessBar3D::set_Value(float value) {
  _value = value;
  engine::SpriteRenderer* bar = slider.get();
  if (!bar) return;
  bar->set_size({value * (sliderSize - sliderMargin), bar->size().y});
}

void ProcessBar3D::OnValidate() {
  if (!background) background = GetComponent<engine::SpriteRenderer>();
  if (!slider && transform()->childCount() > 0)
    slider = transform()->GetChild(0)->gameObject()->GetComponent<engine::SpriteRenderer>();
  engine::SpriteRenderer* back = background.get();
  if (back) back->set_size({sliderSize, back->size().y});
  if (engine::SpriteRenderer* bar = slider.get()) {
    const float height = back ? back->size().y : bar->size().y;
    bar->set_size({sliderSize - sliderMargin, height - sliderMargin});
    engine::Transform* t = bar->transform();
    engine::Vector3 local = t->localPosition();
    local.x = sliderMargin * 0.5f;
    t->set_localPosition(local);
  }
  // Comes last because the layout above has just set the slider to its full width.
  set_Value(_value);
}
