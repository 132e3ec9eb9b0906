#pragma once
// The base of result screens: the title, the objects shown for a good or a bad place, and the ways
// out, each of which hides the screen and then moves the app state on (Restart, Main, or where
// `nextAction` leads). The animator ignores a second hide, so the state changes once.
#include <functional>
#include <vector>

#include "engine/core/MonoBehaviour.hpp"
#include "engine/core/Ref.hpp"

class UIAnim;
namespace engine::ui {
class Button;
class TextLabel;
}  // namespace engine::ui

class UIResultBase : public engine::MonoBehaviour {
 public:
  using Action = std::function<void()>;
  // The values are the app states they lead to.
  enum class NextAction : int { None = 0, Main = 1, Play = 5, Next = 14 };

  engine::Ref<UIAnim> anim;  // its own object's animator when unset
  engine::Ref<engine::ui::TextLabel> levelName;
  std::vector<engine::Ref<engine::GameObject>> winObjs;
  std::vector<engine::Ref<engine::GameObject>> loseObjs;
  engine::Ref<engine::ui::Button> buttonRestart;
  engine::Ref<engine::ui::Button> buttonNext;
  engine::Ref<engine::ui::Button> buttonTryAgain;
  NextAction nextAction = NextAction::Next;
  Action OnHideCompleted;  // after the hide on the way out

  virtual void Show(Action onShowStart, Action onShowDone);
  // Hides the win and lose objects and the three buttons.
  virtual void InitResult();
  virtual void Restart();
  virtual void Home();
  virtual void Next();

  void Awake() override;
  void Start() override;

 protected:
  static void SetActive(const std::vector<engine::Ref<engine::GameObject>>& objects, bool active);
  // The button bindings, on the first frame.
  virtual void BindButtons();
};

// Designer references of a game-over screen; it has no behaviour of its own.
class UIGameOverBase : public engine::MonoBehaviour {
 public:
  engine::Ref<UIAnim> anim;
  engine::Ref<UIAnim> animResult;
  engine::Ref<engine::ui::Button> buttonBack;
  engine::Ref<engine::ui::Button> buttonRestart;
  engine::Ref<engine::ui::Button> buttonNext;
};
