#pragma once
// The revive popup offered after a failure: a free revive, or one for a rewarded video, against a
// count-down; a "no thanks" button appears late in the count-down, and when it runs out the popup
// declines by itself. A revive sets the app state ReviceContinue; a decline runs the caller's action.
// The count stands still while another popup or a loading toast is up, and in slow motion or pause
// (an ad playing). Revives in a row are limited by the configuration; a decline starts the count
// again. With the configuration's revive type Level the popup is never shown: Show declines at once.
//
// Its own animator must not join the popup list, or the count-down would wait for the popup itself.
#include <cstdint>
#include <functional>
#include <string>

#include "data/CurrencyType.hpp"
#include "engine/core/MonoBehaviour.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Routine.hpp"

class UIAnim;
namespace engine {
class AudioClip;
}
namespace engine::ui {
class Button;
class Image;
class TextBase;
}  // namespace engine::ui

class UIReviceBase : public engine::MonoBehaviour {
 public:
  using Action = std::function<void()>;

  static constexpr float kSoundMaxDistance = 500.0f;
  static constexpr float kSoundMinDistance = 1.0f;
  static constexpr const char* kTimerSoundPrefix = "sfx_timer_";

  engine::Ref<UIAnim> anim;
  engine::Ref<engine::ui::Button> buttonReviceNoThanks;
  engine::Ref<engine::ui::TextBase> reviceCountDownNumber;
  engine::Ref<engine::ui::Image> reviceCountDownCircle;
  engine::Ref<engine::AudioClip> soundTick;  // even numbers
  engine::Ref<engine::AudioClip> soundTock;  // odd numbers
  std::int32_t reviceCount = 0;              // revives since the last decline
  engine::Ref<engine::ui::Button> buttonReiceFree;
  engine::Ref<engine::ui::Button> buttonReiceByAds;
  Action actionNoRevice;
  float rebornElapsedTime = 0.0f;  // s counted
  std::string countDownString = "5";
  std::string lastCountDownString;

  // The configuration's values, or these when it is not loaded.
  static float reviceCountDownTime();     // s, 5
  static std::int32_t reviceMax();        // 5
  static float reviceNoThanksCountDown(); // s, 2
  static std::int32_t reviceFree();       // 1

  // Offers the revive, or runs `actionNoRevice` at once when no revive may be offered.
  virtual void Show(Action actionNoRevice);
  // Revives; the currency is not consulted.
  virtual void Revice(CurrencyType type);
  // Declines: the count of revives starts again and the caller's action runs after the hide.
  virtual void Hide();

  void Start() override;

 protected:
  // The buttons of this display: the free one when the configuration grants it, else the video.
  virtual void InitData();
  virtual engine::Routine DOReviceCountDown();

 private:
  bool Blocked() const;
  void ShowNumber(int n);
  void WatchVideo();
};
