#pragma once
// The app-wide notice toast: one line of text with an optional icon, shown for a number of seconds
// of real time and then hidden by itself. A loading toast also blocks touches while it shows. The
// toast serves the framework's NoticeToast (ui/UiLinks.hpp), so the layers below show their notices
// through it. Without a toast the shows only log the warning "UIToast NULL".
//
// A message equal, ignoring letter case, to the one showing is ignored; any other message replaces
// the text at once and restarts the count-down.
#include <string>

#include "engine/core/MonoBehaviour.hpp"
#include "engine/core/Ref.hpp"
#include "engine/render/Sprite.hpp"

class UIToast : public engine::MonoBehaviour {
 public:
  static UIToast* instance();

  static void ShowNotice(const std::string& message, float durationAutoHide, engine::Sprite* icon = nullptr);
  static void ShowLoading(const std::string& message, float durationAutoHide, engine::Sprite* icon = nullptr);

  bool isShowing() const { return isShowing_; }
  bool touchBlocked() const { return isShowing_ && disableTouch_; }
  const std::string& message() const { return message_; }
  engine::Sprite* icon() const { return icon_.get(); }
  // Seconds left before the toast hides itself.
  float elapsedTime() const { return elapsedTime_; }

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  static void Show(const std::string& message, bool disableTouch, float durationAutoHide, engine::Sprite* icon);

  bool isShowing_ = false;
  bool disableTouch_ = false;
  std::string message_;
  engine::Ref<engine::Sprite> icon_;
  float elapsedTime_ = 0.0f;
};
