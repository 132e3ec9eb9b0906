/*
 * Runs an overlay panel whose progress bar doubles as its timer: a show starts a fill, and the end
 * of that fill starts the hide. The static calls find the overlay through a per-runtime reference
 * that Awake sets, so they reach nothing before it has run. Fills all start in Fill, which first
 * stops the one before, so a newer call also drops the hide an older show still had pending.
 */
#include "ads/AdsToast.hpp"

#include "engine/core/Log.hpp"
#include "engine/core/PerRuntime.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/resources/Resources.hpp"
#include "engine/text/TextCase.hpp"
#include "engine/tween/Tweens.hpp"
#include "engine/ui/AspectRatioFitter.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/Text.hpp"

namespace {

struct Statics {
  engine::Ref<AdsToast> instance;
};

Statics& statics() { return engine::PerRuntime<Statics>::Get(); }

// The overlay for a static call, or none with the warning.
AdsToast* Overlay() {
  AdsToast* toast = AdsToast::instance();
  if (!toast) engine::Debug::LogWarning("AdsToast NULL");
  return toast;
}

// The next position of a list used in turn, moving the index on; a negative index counts as 0.
std::size_t TakeTurn(std::int32_t& index, std::size_t count) {
  // The count must not be 0, and both callers test for an empty list first. The stored index may
  // equal the count and wraps here: with 3 entries, index 3 gives position 0 and stores 1.
  const std::size_t i = static_cast<std::size_t>(index < 0 ? 0 : index) % count;
  index = static_cast<std::int32_t>(i + 1);
  return i;
}

}  // namespace

AdsToast* AdsToast::instance() { return statics().instance.get(); }

void AdsToast::Awake() {
  statics().instance = this;
  SetShown(content.get(), false);
  if (engine::ui::Slider* slider = loadingSlider.get()) slider->set_value(0.0f);
}

void AdsToast::OnDestroy() {
  StopFill();
  // A newer overlay may already have taken the reference in its Awake, and destroying the older
  // one must not clear it.
  if (statics().instance == this) statics().instance.reset();
}

void AdsToast::ShowNotice(const std::string& text, float durationAutoHide) {
  if (AdsToast* toast = Overlay()) {
    engine::Debug::Log("AdsToast ShowNotice");
    toast->DOShow(text, durationAutoHide, false);
  }
}

void AdsToast::ShowLoading(const std::string& text, float durationAutoHide) {
  if (AdsToast* toast = Overlay()) {
    engine::Debug::Log("AdsToast ShowLoading");
    toast->DOShow(text, durationAutoHide, true);
  }
}

void AdsToast::HideLoading() {
  if (AdsToast* toast = Overlay()) {
    engine::Debug::Log("AdsToast HideLoading");
    toast->Hide(kHideSeconds);
  }
}

void AdsToast::SetUpdate(const std::string& text, float process, float durationTime, bool showLoadingImage) {
  AdsToast* toast = instance();
  if (!toast) return;
  // The text skips NextMessage, so an empty message neither takes a turn nor becomes the default
  // text.
  toast->SetShown(toast->content.get(), true);
  toast->SetShown(toast->loadingObject.get(), showLoadingImage);
  toast->SetLabel(text);
  toast->Fill(process, durationTime, {});
}

void AdsToast::DOShow(const std::string& text, float durationAutoHide, bool showLoadingImage) {
  // The picture changes before the aspect ratio is read below, so the ratio belongs to the new
  // picture.
  if (showLoadingImage) NextLoadingPicture();
  SetShown(loadingObject.get(), showLoadingImage);
  if (engine::ui::Image* image = loadingImage.get(); image && image->sprite() && aspectRatioFitter) {
    const engine::Rect rect = image->sprite()->rect();
    // A sprite 200 wide and 100 high gives 2.0; the height test avoids a division by zero.
    if (rect.height > 0.0f) aspectRatioFitter->set_aspectRatio(rect.width / rect.height);
  }
  SetLabel(NextMessage(text));
  SetShown(content.get(), true);
  const engine::Ref<AdsToast> self = this;
  // The duration covers whatever is left of the bar: from 0.4 with 5 seconds, the last 0.6 takes
  // the full 5 seconds.
  Fill(1.0f, durationAutoHide, [self] {
    if (self) self->Hide(kHideSeconds);
  });
}

void AdsToast::Hide(float durationTime) {
  // Stopping comes first because the direct close below starts no fill of its own, and a fill
  // still running would go on writing to the emptied bar.
  StopFill();
  // A finished show has written exactly 1, so it closes at once. Without a bar progress() is 0,
  // and the panel closes after durationTime instead.
  if (progress() == 1.0f) return Close();
  const engine::Ref<AdsToast> self = this;
  Fill(1.0f, durationTime, [self] {
    if (self) self->Close();
  });
}

float AdsToast::progress() const {
  const engine::ui::Slider* slider = loadingSlider.get();
  return slider ? slider->value() : 0.0f;
}

void AdsToast::NextLoadingPicture() {
  if (loadingSpriteInReoucesFolder.empty()) return;
  // The turn is used up even when the load fails, so the next show tries the next path.
  const std::string& path = loadingSpriteInReoucesFolder[TakeTurn(loadingSpriteIndex, loadingSpriteInReoucesFolder.size())];
  engine::Sprite* picture = engine::Resources::Load<engine::Sprite>(path);
  // A missing picture keeps the one shown last.
  if (!picture) return engine::Debug::LogWarning("AdsToast loading picture NOT FOUND: " + path);
  if (engine::ui::Image* image = loadingImage.get()) image->set_sprite(picture);
}

std::string AdsToast::NextMessage(std::string text) {
  if (text.empty() && !messages.empty()) text = messages[TakeTurn(messageIndex, messages.size())];
  // An empty entry in the list also ends up as the default text.
  return text.empty() ? std::string(messageDefault) : text;
}

void AdsToast::SetLabel(std::string text) const {
  if (isToUpperCase) text = engine::text::ToUpperInvariant(text);
  if (engine::ui::Text* label = message.get()) label->set_text(text);
}

void AdsToast::SetShown(engine::GameObject* part, bool on) const {
  if (part) part->SetActive(on);
}

// Keyed by the overlay, so one fill replaces another and none outlives the overlay.
void AdsToast::Fill(float value, float seconds, std::function<void()> onFilled) {
  StopFill();
  // The steps hold the slider by reference and test it each time. Without a slider the tween still
  // runs, so a show still times out and hides.
  const engine::Ref<engine::ui::Slider> slider = loadingSlider;
  engine::Tweens::Float(progress(), value, seconds,
                        [slider](float v) {
                          if (slider) slider->set_value(v);
                        })
      .SetId(this)
      .SetEase(engine::Ease::Linear)
      .SetUpdate(true)
      .OnComplete([slider, value, onFilled = std::move(onFilled)] {
        if (slider) slider->set_value(value);  // exactly, whatever the last step's rounding
        if (onFilled) onFilled();
      });
}

void AdsToast::StopFill() { engine::Tweens::Kill(this); }

void AdsToast::Close() {
  // The next fill starts from the bar's value, so it is emptied here.
  if (engine::ui::Slider* slider = loadingSlider.get()) slider->set_value(0.0f);
  SetShown(loadingObject.get(), false);
  SetShown(content.get(), false);
}
