/*
 * Show either opens the popup or runs the decline action straight away. On opening, the animator's
 * first callback lets InitData choose the buttons and its second starts the count-down coroutine,
 * which ends in Hide. Revice and Hide are the two ways out: each stops the coroutine before
 * hiding, so a running count cannot decline after a choice, and each does its follow-up work in
 * the hide callback. The run of revives is kept in reviceCount, which Revice raises and Hide
 * clears.
 */
#include "ui/revive/UIReviceBase.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

#include "data/DataManager.hpp"
#include "data/GameConfig.hpp"
#include "data/StageDatas.hpp"
#include "data/StageLevel.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"
#include "engine/text/NumberFormat.hpp"
#include "engine/tween/Sequence.hpp"
#include "engine/tween/TweenShortcuts.hpp"
#include "engine/tween/Tweens.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/TextBase.hpp"
#include "framework/GameStateManager.hpp"
#include "framework/Wiring.hpp"
#include "services/SoundManager.hpp"
#include "ui/framework/UIAnim.hpp"
#include "ui/framework/UIAnimManager.hpp"
#include "ui/hud/UIToast.hpp"
#include "ui/missions/RewardedVideo.hpp"

namespace {

constexpr float kPopScale = 1.35f;
constexpr float kPopUpSeconds = 0.125f;
constexpr float kPopDownSeconds = 0.25f;
constexpr float kHideDelaySeconds = 0.1f;

void SetShown(const engine::Ref<engine::ui::Button>& button, bool shown) {
  if (engine::ui::Button* b = button.get()) b->gameObject()->SetActive(shown);
}

}  // namespace

float UIReviceBase::reviceCountDownTime() {
  GameConfig* config = DataManager::GameConfig();
  return config ? static_cast<float>(config->reviceCountDown()) : 5.0f;
}

std::int32_t UIReviceBase::reviceMax() {
  GameConfig* config = DataManager::GameConfig();
  return config ? config->reviceCountMax() : 5;
}

float UIReviceBase::reviceNoThanksCountDown() {
  GameConfig* config = DataManager::GameConfig();
  return config ? static_cast<float>(config->reviceNoThankCountDown()) : 2.0f;
}

std::int32_t UIReviceBase::reviceFree() {
  GameConfig* config = DataManager::GameConfig();
  return config ? config->reviceFree() : 1;
}

void UIReviceBase::Start() {
  if (engine::ui::Button* free = buttonReiceFree.get())
    free->onClick.Bind([this] { Revice(CurrencyType::Other); }, this);
  if (engine::ui::Button* noThanks = buttonReviceNoThanks.get()) noThanks->onClick.Bind([this] { Hide(); }, this);
  if (engine::ui::Button* video = buttonReiceByAds.get()) video->onClick.Bind(this, &UIReviceBase::WatchVideo);
}

// Only a completed video revives; any other outcome leaves the count-down going where it stood.
void UIReviceBase::WatchVideo() {
  RewardedVideo* video = Wiring<RewardedVideo>::Get();
  if (!video) return;
  StageDatas* stages = DataManager::StageDatas();
  const StageLevel* level = stages ? stages->currentLevel() : nullptr;
  // The video may end after the popup is gone, so the callback holds a reference it can test
  // instead of a bare this.
  const engine::Ref<UIReviceBase> self(this);
  video->Show(
      [self](RewardedVideo::Outcome outcome) {
        if (outcome != RewardedVideo::Outcome::Success) return;
        if (UIReviceBase* popup = self.get()) popup->Revice(CurrencyType::Ad);
      },
      gameObject()->name(), level ? level->id : std::string());
}

void UIReviceBase::Show(Action onNoRevice) {
  actionNoRevice = std::move(onNoRevice);
  // A count left from an earlier display would advance the same elapsed time as the new one and
  // make it run fast.
  StopAllCoroutines();
  GameConfig* config = DataManager::GameConfig();
  // With a limit of 5, five revives in a row are offered and the sixth request is declined.
  // Without a configuration only the limit applies.
  const bool offered = reviceCount < reviceMax() && !(config && config->reviceType() == CurrencyType::Level);
  UIAnim* a = anim.get();
  const engine::Ref<UIReviceBase> self(this);
  if (offered && a &&
      a->Show([self] { if (self) self->InitData(); },
              [self] { if (self) self->StartCoroutine(self->DOReviceCountDown()); }))
    return;
  // Not offered, or the popup cannot show: the failure goes on as if declined.
  if (actionNoRevice) actionNoRevice();
}

void UIReviceBase::InitData() {
  // Clears the number left by the previous display until the count writes its own.
  if (engine::ui::TextBase* label = reviceCountDownNumber.get()) label->set_text("");
  SetShown(buttonReiceFree, false);
  SetShown(buttonReiceByAds, false);
  SetShown(buttonReviceNoThanks, false);
  // Without a configuration the free revive is granted. A free count of zero, or a missing free
  // button, leads to the video button instead.
  const bool free = !DataManager::GameConfig() || reviceFree() > 0;
  if (free && buttonReiceFree)
    SetShown(buttonReiceFree, true);
  else
    SetShown(buttonReiceByAds, true);
}

// Another popup or a loading toast on screen holds the count.
bool UIReviceBase::Blocked() const {
  // A popup counts as being on screen from the start of its show animation to the end of its hide
  // animation.
  for (const UIAnim* popup : UIAnimManager::PopupList())
    if (popup->isAnimation() || popup->status() != UIAnimStatus::IsHide) return true;
  return UIToast::Type() == UIToast::ToastType::Loading && UIToast::Status() != UIAnimStatus::IsHide;
}

engine::Routine UIReviceBase::DOReviceCountDown() {
  co_await engine::WaitForEndOfFrame{};
  rebornElapsedTime = 0.0f;
  const float total = reviceCountDownTime();
  while (rebornElapsedTime < total) {
    if (!Blocked()) {
      // The ring is drawn from the time before this frame's step, so it starts completely full.
      const float elapsed = rebornElapsedTime;
      // Any scale other than exactly 1 holds the time, while the ring and the number are still
      // refreshed.
      if (engine::Time::timeScale() == 1.0f) rebornElapsedTime += engine::Time::deltaTime();
      if (engine::ui::Image* ring = reviceCountDownCircle.get()) ring->set_fillAmount(1.0f - elapsed / total);
      // The number is the second in progress. With a total of 5, 3.2 seconds elapsed gives
      // floor(1.8) + 1 = 2. At exactly 0 the sum would be 6, so it is capped at the total. The
      // last step usually lands just past the end, say at 5.01, and gives 0; only an overshoot of
      // more than a second makes it negative and shows the failure text.
      const int n = static_cast<int>(std::min(std::floor(total - rebornElapsedTime) + 1.0f, total));
      // With a total of 5 and a limit of 2, the button appears once more than 3 seconds have been
      // counted, and it stays until InitData hides it for the next display.
      if (static_cast<float>(n) <= reviceNoThanksCountDown()) SetShown(buttonReviceNoThanks, true);
      countDownString = n < 0 ? "FAILED" : engine::text::ToString(n, "#0");
      // Runs every frame, so the comparison limits the sound and the pop to changes of the text.
      if (countDownString != lastCountDownString) {
        lastCountDownString = countDownString;
        ShowNumber(n);
      }
    }
    co_await engine::NextFrame{};
  }
  co_await engine::WaitForSeconds{kHideDelaySeconds};
  // This must stay the last step, because Hide stops all coroutines, this one included.
  Hide();
}

// Tick for even numbers, tock for odd ones, and the number pops.
void UIReviceBase::ShowNumber(int n) {
  // Without a clip the sound is looked up by name from the remainder: 4 gives the prefix followed
  // by 0, and 5 the prefix followed by 1.
  if (engine::AudioClip* clip = (n % 2 != 0 ? soundTock : soundTick).get())
    SoundManager::PlayClip(clip, false, {}, kSoundMaxDistance, kSoundMinDistance);
  else
    SoundManager::Play(kTimerSoundPrefix + std::to_string(n % 2));
  engine::ui::TextBase* label = reviceCountDownNumber.get();
  if (!label) return;
  label->set_text(countDownString);
  engine::Transform* t = label->transform();
  // A pop still running would fight the new one over the scale; ending it and resetting the scale
  // makes each number start from normal size.
  engine::Tweens::Kill(t);
  t->set_localScale(engine::Vector3::one());
  engine::Sequence& pop = engine::Tweens::NewSequence().SetTarget(t);
  pop.Append(engine::DOScale(t, kPopScale, kPopUpSeconds).SetEase(engine::Ease::OutCubic));
  pop.Append(engine::DOScale(t, 1.0f, kPopDownSeconds).SetEase(engine::Ease::InBack));
  pop.SetUpdate(true);
}

void UIReviceBase::Revice(CurrencyType) {
  ++reviceCount;
  StopAllCoroutines();
  // The game state changes only after the popup has hidden, so play does not resume beneath it.
  if (UIAnim* a = anim.get()) a->Hide([] { GameStateManager::Revice(false); });
}

void UIReviceBase::Hide() {
  reviceCount = 0;
  StopAllCoroutines();
  const engine::Ref<UIReviceBase> self(this);
  if (UIAnim* a = anim.get())
    a->Hide([self] {
      // The action is read when the hide ends, and skipped if the popup has been destroyed by
      // then.
      if (UIReviceBase* popup = self.get(); popup && popup->actionNoRevice) popup->actionNoRevice();
    });
}
