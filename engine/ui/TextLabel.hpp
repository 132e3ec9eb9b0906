#pragma once
// A label of the text library: rich text on by default, and an alpha of its own that is the
// colour's alpha.
#include "engine/ui/TextBase.hpp"

namespace engine::ui {

class TextLabel : public TextBase {
 public:
  void SetText(std::string t) { set_text(std::move(t)); }
  float alpha() const { return color().a; }
  void set_alpha(float a) {
    Color c = color();
    c.a = a;
    set_color(c);
  }
  // Rebuilds the text's geometry; nothing to do headless.
  void ForceMeshUpdate() {}

  bool richText = true;
};

}  // namespace engine::ui
