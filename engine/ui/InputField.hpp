#pragma once
// A text input. Typing changes the text one character at a time (each change raises
// onValueChanged); ending the edit raises onEndEdit with the text. Setting the text from code
// raises onValueChanged when it differs; SetTextWithoutNotify raises nothing. A character limit
// above 0 cuts longer text (counted in UTF-8 characters).
#include <string>

#include "engine/core/EventSlot.hpp"
#include "engine/core/Ref.hpp"
#include "engine/ui/Selectable.hpp"
#include "engine/ui/TextBase.hpp"

namespace engine::ui {

class InputField : public Selectable, public PointerClickHandler {
 public:
  const std::string& text() const { return text_; }
  void set_text(std::string t) { Set(std::move(t), true); }
  void SetTextWithoutNotify(std::string t) { Set(std::move(t), false); }

  bool isFocused() const { return focused_; }
  void ActivateInputField();
  // Ends editing and raises onEndEdit when the field was focused.
  void DeactivateInputField();

  // Types one UTF-8 character (or a run of them, one change each) at the end of the text.
  void Type(const std::string& characters);

  TextBase* textComponent() const { return textComponent_.get(); }
  void set_textComponent(TextBase* t);

  void OnPointerClick(PointerEventData& eventData) override;

  int characterLimit = 0;
  EventSlot<std::string> onValueChanged;
  EventSlot<std::string> onEndEdit;

 private:
  void Set(std::string t, bool notify);

  std::string text_;
  bool focused_ = false;
  Ref<TextBase> textComponent_;
};

}  // namespace engine::ui
