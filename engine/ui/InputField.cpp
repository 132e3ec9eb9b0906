/*
 * Keeps an edited string, its label and a focus flag in step. Typing and both setters go through
 * Set, which cuts, compares, stores, updates the label and only then notifies, so listeners find
 * the new text in place.
 */
#include "engine/ui/InputField.hpp"

namespace engine::ui {

namespace {
bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// The byte length of the first `limit` UTF-8 characters of `s`.
size_t PrefixBytes(const std::string& s, int limit) {
  size_t i = 0;
  for (int n = 0; i < s.size() && n < limit; ++n) {
    // Takes the lead byte and then its continuation bytes, so a cut does not split a character.
    ++i;
    while (i < s.size() && IsContinuation(static_cast<unsigned char>(s[i]))) ++i;
  }
  return i;
}
}  // namespace

void InputField::Set(std::string t, bool notify) {
  if (characterLimit > 0) t.resize(PrefixBytes(t, characterLimit));
  // Compares after the cut, so typing at a full limit raises no event.
  if (t == text_) return;
  text_ = std::move(t);
  if (TextBase* label = textComponent_.get()) label->set_text(text_);
  if (notify) onValueChanged.Invoke(text_);
}

void InputField::set_textComponent(TextBase* t) {
  textComponent_ = Ref<TextBase>(t);
  if (t) t->set_text(text_);
}

void InputField::ActivateInputField() {
  if (IsActive() && IsInteractable()) focused_ = true;
}

void InputField::DeactivateInputField() {
  if (!focused_) return;
  // Cleared before the event, so a handler that calls this again does not raise it twice.
  focused_ = false;
  onEndEdit.Invoke(text_);
}

void InputField::Type(const std::string& characters) {
  for (size_t i = 0; i < characters.size();) {
    size_t end = i + 1;
    while (end < characters.size() && IsContinuation(static_cast<unsigned char>(characters[end]))) ++end;
    set_text(text_ + characters.substr(i, end - i));
    i = end;
  }
}

void InputField::OnPointerClick(PointerEventData& eventData) {
  if (eventData.button == InputButton::Left) ActivateInputField();
}

}  // namespace engine::ui
