/*
 * Forwards calls made through abstract interfaces to the static functions of the concrete widgets,
 * so callers need no widget headers. The adapters keep no state of their own: what is showing, and
 * for how long, is held by the widgets, and queries are passed on to them each time. Callbacks are
 * moved on to the widget and are not invoked here.
 */
#include "ui/UiLinks.hpp"

#include <utility>

#include "ui/garage/PopupGarage.hpp"  // garage popups
#include "ui/framework/PopupMessage.hpp"
#include "ui/framework/UIAnim.hpp"
#include "ui/framework/UIAnimManager.hpp"
#include "ui/levels/PopupStageLevel.hpp"  // the garage: the level list
#include "ui/showroom/PopupSelectFTUE.hpp"
#include "ui/hud/UIToast.hpp"
#include "ui/missions/UIMissionReward.hpp"
#include "ui/missions/UIRequestMission.hpp"
#include "ui/hud/UIFloatToast.hpp"
#include "ui/hud/UIPerfectToast.hpp"
#include "ui/widgets/UICountdown.hpp"
#include "ui/widgets/UIProcessBar.hpp"
#include "ui/widgets/UITimeout.hpp"

void UIToastNotice::Show(const std::string& message, float durationAutoHide) {
  UIToast::ShowNotice(message, durationAutoHide);
}

// The callbacks are taken by value and moved, so each is handed over once and must not be used
// here afterwards.
void PopupMessageBox::Show(const std::string& title, const std::string& message,
                           const std::string& contentConfirmButton, Action confirmAction,
                           const std::string& contentCancelButton, Action cancelAction, Action onHide) {
  PopupMessage::Show(title, message, contentConfirmButton, std::move(confirmAction), contentCancelButton,
                     std::move(cancelAction), std::move(onHide));
}

bool UIRequestMissionDialog::isShow() { return UIRequestMission::isShow(); }
// Asks the reward widget, not the offer: the two states are separate, and isShow() does not cover
// a reward on screen.
bool UIRequestMissionDialog::RewardShowing() { return UIMissionReward::isShow(); }

void UIRequestMissionDialog::Request(QuestZone& zone, Action onAccept, Action onDecline, int autoAcceptSeconds) {
  UIRequestMission::Request(zone, std::move(onAccept), std::move(onDecline), autoAcceptSeconds);
}

void UIRequestMissionDialog::Hide() { UIRequestMission::Hide(); }

// ---- in-game widgets ----
void InGameQuestHud::ShowTimer(float seconds) { UITimeout::Show(seconds); }

// The id ties the calls together: BreakToast has to be given the same one to address this toast.
void InGameQuestHud::ShowJumpToast(const std::string& id, const std::string& message, float lifeSeconds) {
  UIFloatToast::UpdateJumpToastValue(id, nullptr, message, lifeSeconds);
}

void InGameQuestHud::BreakToast(const std::string& id) { UIFloatToast::BreakToastUpdate(id); }

// Called at every step of the countdown, whose title counts down too.
void InGameQuestHud::ShowProgress(const std::string& title, float fill) {
  // Show comes first on every step because it carries the title; Update passes only the fill.
  UIProcessBar::Show(title);
  UIProcessBar::Update(fill);
}

void InGameQuestHud::HideProgress() { UIProcessBar::Hide(); }

void InGameMissionIntro::ShowBanner(const std::string& text, float seconds) { UIPerfectToast::Set(text, seconds); }

void InGameMissionIntro::StartCountdown(float seconds) { UICountdown::SetGo(seconds); }
// ---- end in-game widgets ----

// ---- the garage: the first-vehicle choice and the open panels ----
bool GarageScreensLink::FirstVehicleChosen() { return PopupSelectFTUE::IsShowed(); }

// `onDone` goes to the popup's own check, which decides whether and when it runs.
void GarageScreensLink::ShowFirstVehicleChoice(Action onDone) { PopupSelectFTUE::CheckToShow(std::move(onDone)); }

// Goes through the manager's full lists, popups before screens, so it reaches whatever is listed
// there and not just the garage's own panels.
void GarageScreensLink::HideScreens() {
  for (UIAnim* popup : UIAnimManager::PopupList()) popup->Hide();
  for (UIAnim* screen : UIAnimManager::ScreenList()) screen->Hide();
}
// ---- the garage: the level list ----
void GarageScreensLink::ShowStageLevel() { PopupStageLevel::Show(); }
// ---- end the garage: the level list ----
// ---- end the garage ----

// ---- garage popups: the showroom car's health and repair ----
float GarageScreensLink::CurrentCarHPPercent() { return PopupGarage::GetCurrentCarHPPercent(); }
void GarageScreensLink::ShowRepair(Action onRepaired) { PopupGarage::ShowRepair(std::move(onRepaired)); }
// ---- end garage popups ----
