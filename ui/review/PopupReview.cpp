/*
 * Leaving the Complete state leads to CheckToShow, which tests the conditions and opens the prompt
 * with two callbacks: one for closing, one that moves the stored threshold when the show starts.
 * Both buttons end in Answer, which logs the total play count, hides the popup and then runs the
 * action stored by Show. The instance and the shown flag are kept per runtime, so the static
 * queries also work while no popup exists.
 */
#include "ui/review/PopupReview.hpp"

#include <cstdint>
#include <utility>

#include "data/DataManager.hpp"
#include "data/GameConfig.hpp"
#include "data/UserData.hpp"
#include "engine/core/PerRuntime.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/TextBase.hpp"
#include "framework/AnalyticsEvents.hpp"
#include "framework/GameSettings.hpp"
#include "framework/GameStateManager.hpp"
#include "services/FirebaseManager.hpp"
#include "services/InAppReview.hpp"
#include "ui/framework/UIAnim.hpp"
#include "ui/review/PopupFeedback.hpp"
#include "ui/showroom/PopupSelectFTUE.hpp"

namespace {

struct Statics {
  engine::Ref<PopupReview> instance;
  bool isShowed = false;
};

Statics& statics() { return engine::PerRuntime<Statics>::Get(); }

std::int64_t TotalPlay() {
  const ::UserData* user = DataManager::UserData();
  return user ? user->totalPlay() : 0;
}

}  // namespace

PopupReview* PopupReview::instance() { return statics().instance.get(); }

bool PopupReview::IsShowed() { return statics().isShowed; }

int PopupReview::WinToShow() {
  PopupReview* popup = instance();
  if (!popup) return GameSettings::Get(SettingsKeys::WIN_TO_SHOW, kFirstWinToShow);
  // The stored setting overwrites the popup's field, and the field in turn is the default while
  // nothing is stored.
  popup->winToShow = GameSettings::Get(SettingsKeys::WIN_TO_SHOW, popup->winToShow);
  return popup->winToShow;
}

void PopupReview::set_WinToShow(int value) {
  if (PopupReview* popup = instance()) popup->winToShow = value;
  GameSettings::Set(SettingsKeys::WIN_TO_SHOW, value);
  GameSettings::Save();
}

void PopupReview::Awake() {
  statics().instance = this;
  if (!anim) anim = GetComponent<UIAnim>();
  if (message) message->set_text(messageContent);
  GameStateManager::OnGameStateChanged().Add(this, &PopupReview::OnGameStateChanged);
}

void PopupReview::Start() {
  if (submitButton) submitButton->onClick.Bind(this, &PopupReview::Submit);
  if (closeButton) closeButton->onClick.Bind(this, &PopupReview::Close);
}

void PopupReview::OnDestroy() {
  GameStateManager::OnGameStateChanged().Remove(this, &PopupReview::OnGameStateChanged);
  // A newer popup may have registered itself in Awake already, and its entry must survive this
  // one's end.
  if (statics().instance == this) statics().instance.reset();
}

void PopupReview::OnGameStateChanged(GameState, GameState last, const GameStateData&) {
  if (last == GameState::Complete) CheckToShow();
}

void PopupReview::CheckToShow() {
  if (DataManager::InReview() || !PopupSelectFTUE::IsShowed() || IsShowed()) return;
  const int threshold = WinToShow();
  if (threshold < 0) return;
  const ::UserData* user = DataManager::UserData();
  if (!user) return;
  // Both measures must fall short to hold the prompt back: with a threshold of 3, two wins and 299
  // seconds wait, while three wins or 300 seconds are enough.
  if (user->totalWin < threshold && user->totalTimePlay() < std::int64_t{threshold} * kSecondsPerWin) return;

  // From 3 the next threshold is 5; from 5 it would be 7, which is past the last, so -1 is stored
  // and the negative test above ends the prompt for good.
  const int next = threshold + kWinToShowStep;
  Show({}, [] { PopupFeedback::ShowFeedback(0); },
       [next] { set_WinToShow(next > kLastWinToShow ? kNever : next); });
}

bool PopupReview::Show(Action onRate, Action onHide, Action onShowStart) {
  UIAnim* popup = anim.get();
  if (!popup || !popup->Show(std::move(onShowStart))) return false;
  statics().isShowed = true;
  // Stored only after the animator accepts, so a refused show leaves the actions of an earlier one
  // in place.
  actionOnRate = std::move(onRate);
  actionOnClose = std::move(onHide);
  return true;
}

void PopupReview::Submit() {
  InAppReview::Review();
  Answer(AnalyticsEvents::RATE_SUBMIT, actionOnRate);
}

void PopupReview::Close() { Answer(AnalyticsEvents::RATE_CLOSE, actionOnClose); }

void PopupReview::Hide() {
  if (anim && anim->status() == UIAnimStatus::IsShow) Close();
}

// The action is taken by value and moved into the hide callback, so replacing the stored actions
// meanwhile does not change what runs.
void PopupReview::Answer(const char* eventName, Action after) {
  FirebaseManager::LogEvent(eventName, {{std::string(AnalyticsEvents::RATE_PARAMETERS[0].key), TotalPlay()}});
  if (UIAnim* popup = anim.get()) popup->Hide([after = std::move(after)] {
      if (after) after();
    });
}
