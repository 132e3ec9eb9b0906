#pragma once
// Base of the widgets that would draw: a colour, whether it takes pointer hits, and an alpha of its
// own that cross-fades set (applied at once: nothing is drawn). Layout-relevant changes (a label's
// text or size) raise onLayoutDirty.
#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"
#include "engine/math/Color.hpp"

namespace engine::ui {

class Canvas;
class RectTransform;

class Graphic : public Behaviour {
 public:
  Color color() const { return color_; }
  virtual void set_color(Color c) { color_ = c; }

  RectTransform* rectTransform() const;
  // The nearest enabled canvas above; none when the widget is not under a canvas.
  Canvas* canvas() const;

  void CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale);
  void CrossFadeColor(Color target, float duration, bool ignoreTimeScale, bool useAlpha);
  float canvasRendererAlpha() const { return rendererAlpha_; }

  // How opaque it would appear: colour alpha x cross-fade alpha x canvas groups; 0 when the
  // widget is disabled or its object inactive.
  float VisibleAlpha() const;

  void SetLayoutDirty() { onLayoutDirty.Invoke(); }
  Event<> onLayoutDirty;

  bool raycastTarget = true;

 private:
  Color color_ = Color::white();
  float rendererAlpha_ = 1.0f;
};

}  // namespace engine::ui
