#pragma once
// The count-up of number labels: the label's number runs from one value to another on game time,
// then the label gives a short punch (scale 1.1 in 0.125 s ease-in cubic, back to 1 in 0.25 s
// ease-out cubic) and `onDone` runs. Starting a count first completes every tween of the label (by
// its identity, the label itself and its transform), so a new count starts from a settled label with
// the previous final text. The count dies with its label: a destroyed label is not written and its
// `onDone` does not run. Serves rich-text and basic labels alike.
#include <functional>
#include <string_view>


namespace engine::ui {
class TextBase;
}

namespace TextExtension {

// Over 0.5 s in "#0" (a whole number, rounded half away from zero, without separators).
void DONumber(engine::ui::TextBase* label, float startValue, float endValue, std::function<void()> onDone = {});
// `format` is a .NET numeric format ("#0", "#0.0", "F1").
void DONumber(engine::ui::TextBase* label, float startValue, float endValue, float duration, std::string_view format,
              std::function<void()> onDone = {});

}  // namespace TextExtension
