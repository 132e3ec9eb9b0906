/*
 * Shows a time on one registered label. Awake stores the instance and hides it; Show activates it,
 * keeps the time and writes the text. Nothing counts down here, so the caller has to pass each new
 * time.
 */
#include "ui/widgets/UITimeout.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/core/GameObject.hpp"
#include "engine/core/PerRuntime.hpp"
#include "engine/text/CompositeFormat.hpp"
#include "engine/ui/TextBase.hpp"

namespace {

struct Statics {
  engine::Ref<UITimeout> instance;
};

Statics& statics() { return engine::PerRuntime<Statics>::Get(); }

}  // namespace

UITimeout* UITimeout::instance() { return statics().instance.get(); }

void UITimeout::Awake() {
  statics().instance = this;
  gameObject()->SetActive(false);
}

void UITimeout::OnDestroy() {
  if (statics().instance == this) statics().instance.reset();
}

// Negative times read as zero, and 75.25 s becomes 75250 ms, "01:15:250".
std::string UITimeout::TimeText(float seconds) {
  // Whole milliseconds as a time span keeps them, in double so long times lose none.
  const auto ms = static_cast<std::int64_t>(std::max(static_cast<double>(seconds), 0.0) * 1000.0 + 0.5);
  // The parts are split after rounding, so 59.9996 s carries over to "01:00:000" and doesn't show
  // 1000 milliseconds.
  return engine::text::Format("{0:D2}:{1:D2}:{2:D3}", (ms / 60000) % 60, (ms / 1000) % 60, ms % 1000);
}

void UITimeout::Show(float seconds) {
  UITimeout* self = instance();
  if (!self) return;
  self->gameObject()->SetActive(true);
  self->timeSpan = std::max(seconds, 0.0f);
  if (engine::ui::TextBase* label = self->timeText.get()) label->set_text(TimeText(seconds));
}
