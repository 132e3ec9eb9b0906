#pragma once
// What the interface offers the layers below it: the notice toast and the message box of the
// framework's interfaces, served by UIToast and PopupMessage, and gameplay's mission offer, served
// by UIRequestMission. The composition root wires them.
#include "framework/MessageBox.hpp"
#include "framework/NoticeToast.hpp"
#include "gameplay/GarageScreens.hpp"
#include "gameplay/MissionOfferDialog.hpp"
#include "gameplay/MissionIntro.hpp"
#include "gameplay/QuestHud.hpp"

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

// ---- in-game widgets: the quests' timer, jump toasts and progress bar; the race start intro ----
class InGameQuestHud final : public QuestHud {
 public:
  void ShowTimer(float seconds) override;
  void ShowJumpToast(const std::string& id, const std::string& message, float lifeSeconds) override;
  void BreakToast(const std::string& id) override;
  void ShowProgress(const std::string& title, float fill) override;
  void HideProgress() override;
};

class InGameMissionIntro final : public MissionIntro {
 public:
  void ShowBanner(const std::string& text, float seconds) override;
  void StartCountdown(float seconds) override;
};
// ---- end in-game widgets ----

// ---- the garage: the first-vehicle choice and the open panels ----
class GarageScreensLink final : public GarageScreens {
 public:
  bool FirstVehicleChosen() override;
  void ShowFirstVehicleChoice(Action onDone) override;
  // ---- garage popups: the showroom car's health and repair ----
  float CurrentCarHPPercent() override;
  void ShowRepair(Action onRepaired) override;
  // ---- end garage popups ----
  void HideScreens() override;
  void ShowStageLevel() override;  // the level list popup
};
// ---- end the garage ----
