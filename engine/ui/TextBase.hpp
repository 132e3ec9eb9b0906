#pragma once
// Base of the text labels: the text, its size and colour. A change of text or size raises the
// layout-dirty notification that layout refreshers listen to.
#include <string>

#include "engine/ui/Graphic.hpp"

namespace engine::ui {

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

class TextBase : public Graphic {
 public:
  const std::string& text() const { return text_; }
  void set_text(std::string t);

  float fontSize() const { return fontSize_; }
  void set_fontSize(float size);

  TextAnchor alignment = TextAnchor::UpperLeft;

 protected:
  TextBase() = default;

 private:
  std::string text_;
  float fontSize_ = 14.0f;
};

}  // namespace engine::ui
