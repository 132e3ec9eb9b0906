#pragma once
// The app-wide message box: a title, a message and a confirm and a cancel button, shown through the
// static Show and answered by the player. One box per interface; the last one created is the box.
//
// Show puts the title and the message in upper case; the confirm button takes its caption in upper
// case (an empty caption keeps the previous one); the cancel button shows only when a cancel caption
// or a cancel action is given. A button press on the showing box hides it, runs `onHide`, then the
// button's action; a press on a hidden box does nothing. Without a box nothing shows and the error
// "PopupMessage NULL" is logged.
//
// The box hides at once: the animated show and hide come with the screen animator.
#include <functional>
#include <string>

#include "engine/core/MonoBehaviour.hpp"
#include "engine/core/Ref.hpp"

class PopupMessage : public engine::MonoBehaviour {
 public:
  using Action = std::function<void()>;

  static PopupMessage* instance();

  static void Show(const std::string& title, const std::string& message, const std::string& contentConfirmButton = "",
                   Action confirmAction = {}, const std::string& contentCancelButton = "", Action cancelAction = {},
                   Action onHide = {});

  // The player's answers.
  void Confirm();
  void Cancel();

  bool isShowing() const { return isShowing_; }
  const std::string& title() const { return title_; }
  const std::string& message() const { return message_; }
  const std::string& confirmText() const { return confirmText_; }
  const std::string& cancelText() const { return cancelText_; }
  bool cancelShown() const { return cancelShown_; }

  void Awake() override;
  void OnDestroy() override;

 private:
  void Answer(Action action);

  bool isShowing_ = false;
  std::string title_;
  std::string message_;
  std::string confirmText_ = "OK";
  std::string cancelText_;
  bool cancelShown_ = false;
  Action confirmAction_;
  Action cancelAction_;
  Action onHide_;
};
