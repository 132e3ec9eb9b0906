#pragma once
// A picture widget: a sprite tinted by the colour, drawn whole, sliced, tiled or filled. A filled
// image shows `fillAmount` (0..1) of itself along its fill method.
#include "engine/core/Ref.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/ui/Graphic.hpp"

namespace engine::ui {

class Image : public Graphic {
 public:
  enum class Type { Simple, Sliced, Tiled, Filled };
  enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

  Sprite* sprite() const { return sprite_.get(); }
  void set_sprite(Sprite* s) { sprite_ = Ref<Sprite>(s); }
  Sprite* overrideSprite() const { return override_ ? override_.get() : sprite(); }
  void set_overrideSprite(Sprite* s) { override_ = Ref<Sprite>(s); }

  float fillAmount() const { return fillAmount_; }
  void set_fillAmount(float f);  // clamped to 0..1

  // Sizes the rect to the sprite's pixel size.
  void SetNativeSize();

  Type type = Type::Simple;
  FillMethod fillMethod = FillMethod::Radial360;
  int fillOrigin = 0;
  bool fillClockwise = true;
  bool preserveAspect = false;

 private:
  Ref<Sprite> sprite_;
  Ref<Sprite> override_;
  float fillAmount_ = 1.0f;
};

}  // namespace engine::ui
