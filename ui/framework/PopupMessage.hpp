#pragma once
// The app-wide message box: a title, a message, a confirm and a cancel button, shown through the
// static Show and hidden by its animator when the player presses a button. One box per interface;
// the last one created is the box. The layers below reach it through the framework's MessageBox.
//
// Show puts the title and the message in upper case; the confirm button takes its caption in upper
// case (an empty caption keeps the previous one); the cancel button shows only when a cancel caption
// or a cancel action is given. A press starts the hide; when the hide has ended: `onHide`, the
// animator's hide event, then the pressed button's action. A press on a box that is already hiding or
// hidden does nothing, so an action runs at most once. Without a box the error "PopupMessage NULL" is
// logged and no callback ever runs.
//
// Requests queue: one made while the box is up, or while another popup is still coming in, waits
// until the box is free and then shows with its own texts, buttons and `onHide`. The visible box
// keeps the buttons it was shown with.
#include <deque>
#include <functional>
#include <string>

#include "engine/core/MonoBehaviour.hpp"
#include "engine/core/Ref.hpp"
#include "engine/tween/TweenRef.hpp"

class UIAnim;
namespace engine::ui {
class Button;
class TextBase;
}  // namespace engine::ui

class PopupMessage : public engine::MonoBehaviour {
 public:
  using Action = std::function<void()>;

  // Designer settings; `anim` is the box's own animator when unset.
  engine::Ref<UIAnim> anim;
  engine::Ref<engine::ui::TextBase> title;
  engine::Ref<engine::ui::TextBase> message;
  engine::Ref<engine::ui::Button> cancelButton;
  engine::Ref<engine::ui::TextBase> contentCancelButton;
  engine::Ref<engine::ui::Button> confirmButton;
  engine::Ref<engine::ui::TextBase> contentConfirmButton;

  static PopupMessage* instance();

  static void Show(const std::string& title, const std::string& message, const std::string& contentConfirmButton = "",
                   Action confirmAction = {}, const std::string& contentCancelButton = "", Action cancelAction = {},
                   Action onHide = {});

  // Requests waiting for the box, oldest first.
  size_t pendingCount() const { return pending_.size(); }

  void Awake() override;
  void OnDestroy() override;

 private:
  struct Request {
    std::string title;
    std::string message;
    std::string contentConfirmButton;
    Action confirmAction;
    std::string contentCancelButton;
    Action cancelAction;
    Action onHide;
  };

  // Shows the oldest request when the box is free; otherwise it waits for the box's hide to end, or
  // for the next frame while another popup is coming in.
  void ShowNext();
  void ShowNextLater();
  void Present(Request request);

  std::deque<Request> pending_;
  engine::TweenRef retry_;
};
