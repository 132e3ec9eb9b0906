#include "ui/hud/UIToast.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/PerRuntime.hpp"
#include "engine/core/Time.hpp"
#include "engine/text/TextCase.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "services/SoundManager.hpp"
#include "ui/framework/UIAnim.hpp"
#include "ui/framework/UIAnimManager.hpp"

namespace {

struct Statics {
  engine::Ref<UIToast> instance;
};

Statics& statics() { return engine::PerRuntime<Statics>::Get(); }

// The toast for a show, or none with the warning.
UIToast* ShowingToast() {
  UIToast* toast = UIToast::instance();
  if (!toast) engine::Debug::LogWarning("UIToast NULL");
  return toast;
}

}  // namespace

UIToast* UIToast::instance() { return statics().instance.get(); }

void UIToast::Awake() {
  statics().instance = this;
  if (!anim) anim = GetComponent<UIAnim>();
}

void UIToast::OnDestroy() {
  StopCountdown();
  if (statics().instance == this) statics().instance.reset();
}

void UIToast::ShowNotice(const std::string& message, float durationAutoHide, engine::Sprite* icon) {
  if (UIToast* toast = ShowingToast()) toast->Show(message, false, durationAutoHide, icon);
}

void UIToast::ShowLoading(const std::string& message, float durationAutoHide, engine::Sprite* icon) {
  if (UIToast* toast = ShowingToast()) toast->Show(message, true, durationAutoHide, icon);
}

void UIToast::ShowError(const std::string& message, float durationAutoHide, engine::Sprite* icon) {
  if (UIToast* toast = ShowingToast()) toast->Show(message, false, durationAutoHide, icon);
}

void UIToast::Hide() {
  UIToast* toast = instance();
  if (!toast) return;
  toast->StopCountdown();
  if (UIAnim* toastAnim = toast->anim.get()) toastAnim->Hide();
}

UIAnimStatus UIToast::Status() {
  const UIToast* toast = instance();
  const UIAnim* toastAnim = toast ? toast->anim.get() : nullptr;
  return toastAnim ? toastAnim->status() : UIAnimStatus::IsHide;
}

UIToast::ToastType UIToast::Type() {
  const UIToast* toast = instance();
  return toast ? toast->type : ToastType::Notice;
}

void UIToast::SetType(ToastType value) {
  if (UIToast* toast = instance()) toast->type = value;
}

void UIToast::Show(const std::string& text, bool blockTouches, float durationAutoHide, engine::Sprite* picture) {
  UIAnim* toastAnim = anim.get();
  engine::ui::Text* label = message.get();
  const UIAnimStatus status = toastAnim ? toastAnim->status() : UIAnimStatus::IsHide;
  const bool up = status == UIAnimStatus::IsShowing || status == UIAnimStatus::IsShow;
  using engine::text::ToLowerInvariant;
  if (up && label && ToLowerInvariant(label->text()) == ToLowerInvariant(text)) return;
  // The animator refuses a show while the toast fades out, which would lose this notice: the fade
  // ends at once and the notice comes in afresh.
  if (status == UIAnimStatus::IsHiding) toastAnim->Hide({}, true);

  SetBlocker(blockTouches);
  if (engine::ui::Image* image = icon.get(); image && picture) image->set_sprite(picture);
  if (label) label->set_text(text);
  StopCountdown();
  const engine::Ref<UIToast> self = this;
  // A toast that is up already refuses the show: it keeps its new text and plays no sound. The
  // blocker goes off with whichever hide comes next.
  if (toastAnim)
    toastAnim->Show({}, [self] { if (self) self->PlaySound(); }, [self] { if (self) self->SetBlocker(false); });

  elapsedTime_ = durationAutoHide;
  countdown_ = UIAnimManager::StartStaticCoroutine(Countdown(self));
  countdownHost_ = UIAnimManager::instance();
  // Without an interface root the toast hosts its own count-down, so that it still hides.
  if (!countdown_ && gameObject()->activeInHierarchy()) {
    countdown_ = StartCoroutine(Countdown(self));
    countdownHost_ = this;
  }
}

engine::Routine UIToast::Countdown(engine::Ref<UIToast> toast) {
  while (UIToast* live = toast.get()) {
    if (live->elapsedTime_ <= 0.0f) {
      if (UIAnim* toastAnim = live->anim.get()) toastAnim->Hide();
      co_return;
    }
    live->elapsedTime_ -= engine::Time::unscaledDeltaTime();
    co_await engine::NextFrame{};
  }
}

void UIToast::StopCountdown() {
  if (engine::MonoBehaviour* host = countdownHost_.get(); host && countdown_) host->StopCoroutine(countdown_);
  countdown_ = {};
  countdownHost_.reset();
}

void UIToast::PlaySound() const {
  engine::AudioClip* clip = type == ToastType::Error     ? soundError.get()
                            : type == ToastType::Loading ? soundLoading.get()
                                                         : soundNotice.get();
  if (clip) SoundManager::PlayClip(clip);
}

void UIToast::SetBlocker(bool active) const {
  if (engine::GameObject* blocker = disableTouch.get()) blocker->SetActive(active);
}
