#pragma once
// The app-wide notice toast: one line of text with an optional icon, shown by its animator and
// hidden by itself after a number of seconds of real time, so that slow motion or a paused game
// does not keep it up. A loading toast also switches on a full-screen touch blocker, which goes off
// again when the toast hides. The toast serves the framework's NoticeToast (ui/UiLinks.hpp), so the
// layers below show their notices through it.
//
// Notice rules, in order:
// - a message equal, ignoring letter case, to the one showing or coming in changes nothing, not even
//   the count-down;
// - a notice arriving while the toast fades out ends the fade at once and is shown afresh;
// - any other message replaces the text of a toast that is up at once, restarts the count-down and
//   plays no sound; a toast that was hidden comes in and plays its type's sound once it is in.
// Without a toast the shows only log the warning "UIToast NULL".
#include <string>

#include "engine/audio/AudioClip.hpp"
#include "engine/core/MonoBehaviour.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Routine.hpp"
#include "engine/render/Sprite.hpp"
#include "ui/framework/UIAnimTypes.hpp"

class UIAnim;
namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

class UIToast : public engine::MonoBehaviour {
 public:
  // Picks the sound played when a show completes.
  enum class ToastType : int { Notice = 0, Loading = 1, Error = 2 };

  static UIToast* instance();

  static void ShowNotice(const std::string& message, float durationAutoHide, engine::Sprite* icon = nullptr);
  // With touches blocked while it shows.
  static void ShowLoading(const std::string& message, float durationAutoHide, engine::Sprite* icon = nullptr);
  // As ShowNotice: the type, and so the sound, stays as it is.
  static void ShowError(const std::string& message, float durationAutoHide, engine::Sprite* icon = nullptr);
  // Stops the count-down and hides the toast.
  static void Hide();
  // The animator's status; IsHide without a toast.
  static UIAnimStatus Status();
  // Notice without a toast; setting does nothing without one.
  static ToastType Type();
  static void SetType(ToastType type);

  // Designer parts; the icon, the blocker and the sounds may be missing.
  engine::Ref<UIAnim> anim;  // its own object's animator when not set
  ToastType type = ToastType::Notice;
  engine::Ref<engine::ui::Image> icon;
  engine::Ref<engine::ui::Text> message;
  engine::Ref<engine::GameObject> disableTouch;  // full-screen touch blocker
  engine::Ref<engine::AudioClip> soundNotice;
  engine::Ref<engine::AudioClip> soundLoading;
  engine::Ref<engine::AudioClip> soundError;

  // The toast's own show: see the notice rules above.
  void Show(const std::string& text, bool blockTouches, float durationAutoHide, engine::Sprite* picture);

  // Seconds of real time left before the toast hides itself.
  float elapsedTime() const { return elapsedTime_; }

  void Awake() override;
  void OnDestroy() override;

 private:
  // Counts elapsedTime down frame by frame, then hides the toast. Runs on the animator manager's
  // object, which stays active while the toast is hidden.
  static engine::Routine Countdown(engine::Ref<UIToast> toast);
  void StopCountdown();
  void PlaySound() const;
  void SetBlocker(bool active) const;

  float elapsedTime_ = 0.0f;
  engine::Coroutine countdown_;
  engine::Ref<engine::MonoBehaviour> countdownHost_;
};
