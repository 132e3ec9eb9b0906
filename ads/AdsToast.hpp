#pragma once
// The app-wide overlay of the advertising layer: a full-screen panel with a message, an optional
// loading picture and a progress bar. It covers the screen while an app-open ad is fetched, shows
// the status bus's short notices ("Thanks for watching video...!"), reports the start-up's progress
// and covers scene loads.
//
// A show fills the bar from where it stands to full over its duration and then hides; a hide fills
// what is left over its own duration, then empties the bar and hides the panel. A progress update
// moves the bar to the given value and stays up. Every fill runs on real time: a paused game (time
// scale 0, as under a full-screen ad or in the pause menu) neither freezes the bar nor keeps a notice
// on the screen. Only one fill runs at a time; a new one replaces it.
//
// Pictures and messages are used in turn: each show with the picture takes the next of the resource
// paths, and each show without a message takes the next message of the list, or the default text
// when the list is empty. The last overlay created is the one in use. The static calls without an
// overlay warn "AdsToast NULL" (SetUpdate does nothing) and return.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/core/MonoBehaviour.hpp"
#include "engine/core/Ref.hpp"

namespace engine::ui {
class AspectRatioFitter;
class Image;
class Slider;
class Text;
}  // namespace engine::ui

class AdsToast : public engine::MonoBehaviour {
 public:
  static constexpr const char* messageDefault = "We apologize for any inconvenience the advertisement may cause!";
  // The finish of HideLoading, and of a show's own hide once its bar is full.
  static constexpr float kHideSeconds = 0.25f;

  static AdsToast* instance();

  // The message without the loading picture for about `durationAutoHide` seconds.
  static void ShowNotice(const std::string& message, float durationAutoHide);
  // The same with the loading picture.
  static void ShowLoading(const std::string& message, float durationAutoHide);
  static void HideLoading();
  // Progress: the panel up, the picture shown or hidden, the message as given (an empty one stays
  // empty) and the bar moved to `process` (0 to 1) over `durationTime` seconds; no hide follows.
  static void SetUpdate(const std::string& message, float process, float durationTime, bool showLoadingImage);

  // Designer parts; any may be missing.
  engine::Ref<engine::ui::Image> loadingImage;
  engine::Ref<engine::ui::AspectRatioFitter> aspectRatioFitter;
  std::vector<std::string> loadingSpriteInReoucesFolder;
  std::int32_t loadingSpriteIndex = 0;
  engine::Ref<engine::ui::Text> message;
  bool isToUpperCase = false;
  std::vector<std::string> messages;
  std::int32_t messageIndex = 0;
  engine::Ref<engine::GameObject> content;
  engine::Ref<engine::GameObject> loadingObject;
  engine::Ref<engine::ui::Slider> loadingSlider;

  void DOShow(const std::string& text, float durationAutoHide, bool showLoadingImage);
  void Hide(float durationTime);

  // The bar's value; 0 without a bar.
  float progress() const;

  void Awake() override;
  void OnDestroy() override;

 private:
  void NextLoadingPicture();
  std::string NextMessage(std::string text);
  void SetLabel(std::string text) const;
  void SetShown(engine::GameObject* part, bool on) const;
  // Stops the running fill and starts one to `value`, calling `onFilled` at its end.
  void Fill(float value, float seconds, std::function<void()> onFilled);
  void StopFill();
  void Close();
};
