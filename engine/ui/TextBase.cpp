/*
 * Stores text and font size, marking the layout dirty only when a value really changes.
 */
#include "engine/ui/TextBase.hpp"

namespace engine::ui {

void TextBase::set_text(std::string t) {
  if (t == text_) return;
  text_ = std::move(t);
  SetLayoutDirty();
}

void TextBase::set_fontSize(float size) {
  if (size == fontSize_) return;
  fontSize_ = size;
  SetLayoutDirty();
}

}  // namespace engine::ui
