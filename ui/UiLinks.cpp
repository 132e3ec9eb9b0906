#include "ui/UiLinks.hpp"

#include "ui/framework/PopupMessage.hpp"
#include "ui/hud/UIToast.hpp"
#include "ui/missions/UIMissionReward.hpp"
#include "ui/missions/UIRequestMission.hpp"

void UIToastNotice::Show(const std::string& message, float durationAutoHide) {
  UIToast::ShowNotice(message, durationAutoHide);
}

void PopupMessageBox::Show(const std::string& title, const std::string& message,
                           const std::string& contentConfirmButton, Action confirmAction,
                           const std::string& contentCancelButton, Action cancelAction, Action onHide) {
  PopupMessage::Show(title, message, contentConfirmButton, std::move(confirmAction), contentCancelButton,
                     std::move(cancelAction), std::move(onHide));
}

bool UIRequestMissionDialog::isShow() { return UIRequestMission::isShow(); }
bool UIRequestMissionDialog::RewardShowing() { return UIMissionReward::isShow(); }

void UIRequestMissionDialog::Request(QuestZone& zone, Action onAccept, Action onDecline, int autoAcceptSeconds) {
  UIRequestMission::Request(zone, std::move(onAccept), std::move(onDecline), autoAcceptSeconds);
}

void UIRequestMissionDialog::Hide() { UIRequestMission::Hide(); }
