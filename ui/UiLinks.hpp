#pragma once
// What the interface offers the layers below it: the notice toast and the message box of the
// framework's interfaces, served by UIToast and PopupMessage, and gameplay's mission offer, served
// by UIRequestMission. The composition root wires them.
#include "framework/MessageBox.hpp"
#include "framework/NoticeToast.hpp"
#include "gameplay/MissionOfferDialog.hpp"

class UIToastNotice final : public NoticeToast {
 public:
  void Show(const std::string& message, float durationAutoHide) override;
};

class PopupMessageBox final : public MessageBox {
 public:
  void Show(const std::string& title, const std::string& message, const std::string& contentConfirmButton,
            Action confirmAction, const std::string& contentCancelButton, Action cancelAction, Action onHide) override;
};

class UIRequestMissionDialog final : public MissionOfferDialog {
 public:
  bool isShow() override;
  bool RewardShowing() override;
  void Request(QuestZone& zone, Action onAccept, Action onDecline, int autoAcceptSeconds) override;
  void Hide() override;
};
