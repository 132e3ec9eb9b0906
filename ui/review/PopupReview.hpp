#pragma once
// The game's own rating prompt, offered when the player leaves a result. It shows at most twice in
// the life of an installation: the setting "winToShow" starts at 3 and the prompt waits until the
// profile has that many wins or that many hundred seconds of play; each showing raises it by 2, and
// past 5 it becomes -1 (never again). It never shows in review mode, before the first-vehicle choice
// is done, or twice in one run.
//
// The threshold moves, and the run counts as shown, only once the popup has really come in: a show
// refused while another popup is coming in leaves the prompt for the next result.
//
// Submit asks the store for its review (InAppReview) and reports "rate_submit"; close reports
// "rate_close" and, for the prompt offered after a result, opens the feedback form with no stars.
// Each runs its action once the popup has hidden.
#include <functional>
#include <string>

#include "engine/core/MonoBehaviour.hpp"
#include "engine/core/Ref.hpp"
#include "framework/GameState.hpp"
#include "framework/GameStateData.hpp"

class UIAnim;
namespace engine::ui {
class Button;
class TextBase;
}  // namespace engine::ui

class PopupReview : public engine::MonoBehaviour {
 public:
  using Action = std::function<void()>;

  static constexpr int kFirstWinToShow = 3;
  static constexpr int kWinToShowStep = 2;
  static constexpr int kLastWinToShow = 5;
  static constexpr int kNever = -1;
  static constexpr int kSecondsPerWin = 100;

  // Designer settings; `anim` is the popup's own animator when unset.
  engine::Ref<UIAnim> anim;
  engine::Ref<engine::ui::TextBase> message;
  std::string messageContent = "Enjoying our game! We'd love you to rate our app 5 stars!";
  engine::Ref<engine::ui::Button> submitButton;
  engine::Ref<engine::ui::Button> closeButton;
  int winToShow = kFirstWinToShow;
  std::string iphoneAppId;   // kept for the designer, not read
  std::string androidAppId;  // kept for the designer, not read

  Action actionOnRate;
  Action actionOnClose;

  static PopupReview* instance();
  // The popup came in during this run.
  static bool IsShowed();

  // The setting "winToShow", with the popup's own value as its default when there is a popup.
  static int WinToShow();
  // Writes the popup's value (when there is one) and the setting, and saves the settings store.
  static void set_WinToShow(int value);

  void CheckToShow();
  // False when the popup's animator refused the show (nothing is kept then).
  bool Show(Action onRate, Action onHide, Action onShowStart = {});
  void Submit();
  void Close();
  // As the close button, only while the popup is fully shown.
  void Hide();

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void OnGameStateChanged(GameState current, GameState last, const GameStateData& data);
  void Answer(const char* eventName, Action after);
};
