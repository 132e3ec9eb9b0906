/*
 * Ties the play-scene panel to gameplay in two ways: LateUpdate polls the driver and car for
 * readings, while events subscribed in Awake and removed in OnDestroy drive the mission widgets
 * and the police warning. Button presses go out to the player, the rewarded video or a
 * confirmation popup. Work that runs after a popup or video has closed captures no plain pointer
 * to the panel, because the panel may be gone by then. Widget references are tested before use, so
 * a scene can leave one unset.
 */
#include "ui/dashboard/UIDashboard.hpp"

#include "cars/CarHPBar.hpp"
#include "cars/PlayerControllerBase.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/math/Mathf.hpp"
#include "engine/text/NumberFormat.hpp"
#include "engine/tween/Tweens.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/TextBase.hpp"
#include "framework/GameStateManager.hpp"
#include "framework/Wiring.hpp"
#include "ui/framework/AdItemName.hpp"
#include "ui/framework/PopupMessage.hpp"
#include "ui/framework/UIAnim.hpp"
#include "ui/missions/PopupInterstitial.hpp"
#include "ui/missions/RewardedVideo.hpp"
#include "vehicle/CarController.hpp"
#include "vehicle/VehiclePackage.hpp"

namespace {

using State = GameplayController::State;

void SetText(const engine::Ref<engine::ui::TextBase>& label, std::string text) {
  if (engine::ui::TextBase* l = label.get()) l->set_text(std::move(text));
}

void SetActive(const engine::Ref<engine::GameObject>& go, bool on) {
  if (engine::GameObject* g = go.get()) g->SetActive(on);
}

// Switches the whole object that carries the widget, so its children go with it. An empty
// reference is passed over, which is what lets optional buttons such as teleport stay unset.
template <class W>
void SetWidgetActive(const engine::Ref<W>& widget, bool on) {
  if (W* w = widget.get()) w->gameObject()->SetActive(on);
}

// False while there is no driver, so in that case the parking and PvP widgets stay hidden in
// DoingQuest and the minimap stays shown in AcceptQuest.
bool PlayerHolds(GameMode mode) {
  const PlayerControllerBase* driver = GameplayController::PlayerController();
  return driver && driver->ExitsQuestType(mode);
}

}  // namespace

// The three event subscriptions last from here to OnDestroy, not just while the panel is enabled.
// A handler added here needs its matching removal there, or the event would keep a destroyed
// listener.
void UIDashboard::Awake() {
  if (engine::ui::Button* b = resetCar.get()) b->onClick.Bind(this, &UIDashboard::ResetCar);
  if (engine::ui::Button* b = teleport.get()) b->onClick.Bind(this, &UIDashboard::Teleport);
  if (engine::ui::Button* b = repairCar.get()) b->onClick.Bind(this, &UIDashboard::WatchAdsRepair);
  if (engine::ui::Button* b = skipMission.get()) b->onClick.Bind(this, &UIDashboard::SkipClicked);
  if (engine::ui::Button* b = homeButton.get()) b->onClick.Bind(this, &UIDashboard::HomeClicked);
  SetText(speedValue, "0");
  GameStateManager::OnGameStateChanged().Add(this, &UIDashboard::OnGameStateChanged);
  GameplayController::OnStateChanged().Add(this, &UIDashboard::GameplayControllerOnStateChanged);
  Player::messages().Add(this, &UIDashboard::PlayerMessages);
}

// Clears any pulse left from before the panel was disabled; the warning then waits for the next
// PoliceTrace message.
void UIDashboard::OnEnable() { EnableMinimapWarning(false); }

void UIDashboard::OnDestroy() {
  // The pulse loops without end and is registered with the image as its target, so killing by that
  // target is what stops it.
  engine::Tweens::Kill(miniMapWarning.get());
  GameStateManager::OnGameStateChanged().Remove(this, &UIDashboard::OnGameStateChanged);
  GameplayController::OnStateChanged().Remove(this, &UIDashboard::GameplayControllerOnStateChanged);
  Player::messages().Remove(this, &UIDashboard::PlayerMessages);
}

vehicle::CarController* UIDashboard::Car() {
  PlayerControllerBase* driver = playerController.get();
  if (!driver) {
    driver = GameplayController::PlayerController();
    playerController = driver;
  }
  // Taken through the driver, so the result stays null until a driver exists and has a car.
  // Callers have to handle null.
  if (!carController && driver) carController = driver->carController;
  return carController.get();
}

void UIDashboard::LateUpdate() {
  // Has to come before playerController is read, because Car() is what fills that reference.
  vehicle::CarController* car = Car();
  PlayerControllerBase* driver = playerController.get();
  if (!driver) return;
  UpdateSpeed(driver);
  if (CarHPBar* bar = hp.get()) bar->UpdateHP(driver);
  // Damage offers the repair even at full health. Without damage, health must be strictly under
  // 0.8: at 0.79 the button shows, at 0.9 it is hidden.
  const bool damaged = car && !car->damage.intact();
  SetWidgetActive(repairCar, damaged || driver->statistics.hpPercent() < kRepairOfferedBelow);
  if (engine::ui::Image* image = resetCarImage.get())
    image->set_color(car && car->resetPending() ? kResetPendingTint : engine::Color::white());
}

// Without a car it returns early and the last readings stay on screen. The driver may be null.
void UIDashboard::UpdateSpeed(PlayerControllerBase* driver) {
  const vehicle::CarController* car = driver ? driver->carController.get() : nullptr;
  if (!car) return;
  const vehicle::VehicleSettings& settings = vehicle::VehiclePackage::settings();
  if (settings.units == vehicle::SpeedUnit::MPH) {
    SetText(speedLabel, MPH);
    // With a display scale of 1, a car speed of 100 becomes 100 * 0.62 = 62 here and stays 100 in
    // the other branch.
    speed = car->speed() * kMphPerKmh * settings.speedDisplayScale;
  } else {
    SetText(speedLabel, KMH);
    speed = car->speed() * settings.speedDisplayScale;
  }
  speedString = engine::text::ToString(speed, "#0");
  SetText(speedValue, speedString);

  const int gear = car->currentGear();
  // In neutral or during a shift the label changes only when the gear is 0. A shift while the gear
  // is 2 keeps the previous text, so N does not flash between gears.
  if (car->neutral() || car->changingGear()) {
    if (gear == 0) SetText(gearValue, "N");
  } else {
    // Gears count from 0, so gear 2 is shown as 3. A direction other than 1 shows R whatever the
    // gear number.
    SetText(gearValue, car->direction() == 1 ? engine::text::ToString(gear + 1, "0") : std::string("R"));
  }
  if (engine::ui::Image* sign = gearSign.get())
    sign->set_color(car->changingGear() ? changeGearColor : engine::Color::white());

  const float maxRpm = car->maxEngineRPM();
  // The one fraction drives both the bar's length and its colour: 3500 of 7000 gives 0.5. A
  // maximum of 0 gives an empty bar instead of a division by zero, and revs above the maximum are
  // held at 1.
  const float f = maxRpm > 0.0f ? engine::Mathf::Clamp01(car->engineRPM() / maxRpm) : 0.0f;
  if (engine::ui::Image* filler = RPMFiller.get()) {
    filler->set_color(PRMFillerColor.Evaluate(f));
    filler->set_fillAmount(f);
  }
}

// A widget that a case does not name keeps what an earlier state gave it, so the picture depends
// on the states passed through. For example, the finishing states leave displayItems and miniMap
// alone. Teleport and reset come back on every change, even on QuitMission, which touches nothing
// else.
void UIDashboard::GameplayControllerOnStateChanged(State current, State /*last*/) {
  SetWidgetActive(teleport, true);
  SetWidgetActive(resetCar, true);
  switch (current) {
    case State::FreeRun:
      SetWidgetActive(skipMission, false);
      SetActive(carOrder, false);
      SetActive(questTimeOut, false);
      SetActive(questStats, false);
      SetActive(displayItems, true);
      SetActive(miniMap, true);
      break;
    case State::AcceptQuest:
      SetActive(miniMap, !PlayerHolds(GameMode::Megaramp));
      break;
    case State::DoingQuest:
      SetWidgetActive(skipMission, true);
      SetActive(collisionCounter, PlayerHolds(GameMode::Parking));
      SetActive(carOrder, PlayerHolds(GameMode::Pvp));
      SetActive(questTimeOut, true);
      SetActive(questStats, true);
      SetActive(displayItems, true);
      break;
    case State::None:
    case State::Init:
    case State::MissionCompleted:
    case State::CaptureSpeed:
    case State::MissionFailed:
      SetWidgetActive(skipMission, false);
      SetActive(collisionCounter, false);
      SetActive(carOrder, false);
      SetActive(questTimeOut, false);
      SetActive(questStats, false);
      break;
    case State::QuitMission:
      break;
  }
}

// A new app state starts the display from a standing car; the next frame with a car redraws it.
void UIDashboard::OnGameStateChanged(GameState /*current*/, GameState /*last*/, const GameStateData& /*data*/) {
  speedString = "0";
  SetText(speedValue, speedString);
}

// Every message other than PoliceTrace turns the warning off, so a new message type sent during a
// chase would end the pulse too.
void UIDashboard::PlayerMessages(Player::MessageType message, const void* /*data*/) {
  EnableMinimapWarning(message == Player::MessageType::PoliceTrace);
}

void UIDashboard::EnableMinimapWarning(bool on) {
  engine::ui::Image* warning = miniMapWarning.get();
  // The old pulse goes first, so repeated PoliceTrace messages restart one tween instead of
  // stacking several on the same image.
  engine::Tweens::Kill(warning);
  if (!warning) return;
  warning->gameObject()->SetActive(on);
  if (!on) return;
  // The tween looks the image up through this reference at each step, so a step after the image is
  // destroyed does nothing. SetTarget below is what lets Kill find the tween later.
  const engine::Ref<engine::ui::Image> target(warning);
  engine::Tweens::Float(0.0f, 0.2f, 1.0f,
                        [target](float alpha) {
                          if (engine::ui::Image* image = target.get()) {
                            engine::Color c = image->color();
                            c.a = alpha;
                            image->set_color(c);
                          }
                        })
      .SetLoops(-1, engine::LoopType::Yoyo)
      .SetTarget(warning);
}

void UIDashboard::ResetCar() {
  if (Player* player = GameplayController::player()) player->ResetCar();
}

void UIDashboard::Teleport() {
  if (GameplayController::player()) Player::Teleport();
}

void UIDashboard::WatchAdsRepair() {
  RewardedVideo* video = Wiring<RewardedVideo>::Get();
  if (!video) {
    engine::Debug::LogWarning("UIDashboard: no rewarded video to show for the repair");
    return;
  }
  video->Show(
      [](RewardedVideo::Outcome outcome) {
        if (outcome != RewardedVideo::Outcome::Success) return;
        // Looked up when the video ends, not captured when it starts, since the driver may have
        // been replaced meanwhile. Without a player or driver nothing is repaired.
        PlayerControllerBase* driver = GameplayController::PlayerController();
        if (!GameplayController::player() || !driver) return;
        Player::RepairCar();
        // A car whose health reached 0 had lost control.
        if (vehicle::CarController* car = driver->carController.get()) car->canControl = true;
      },
      kPlacement, AdItemName("repair_car_button"));
}

void UIDashboard::SkipClicked() {
  // PopupMessage runs the YES action as the completion of its hide, well after this method has
  // returned. The reference then yields null if the panel has been destroyed.
  const engine::Ref<engine::Transform> origin(transform());
  PopupMessage::Show("Quit", "Do you wait to quit mission?", "YES",
                     [origin] {
                       // AdItemName reads the current mode when it is called, so the request is
                       // made before SkipMission, while the mission being left still sets the
                       // name.
                       RequestPopupInterstitial(kPlacement, AdItemName("skip_mission"), "on_skip_mission_force_ad",
                                                origin.get());
                       GameplayController::SkipMission();
                     },
                     "NO");
}

void UIDashboard::HomeClicked() {
  if (UIAnim* popup = settingPopup.get()) popup->SetHide(false);
  const engine::Ref<engine::Transform> origin(transform());
  PopupMessage::Show("Back to Garage", "Do you want back to garage?", "Yes",
                     [origin] {
                       // As in SkipClicked, the item name is built and the interstitial requested
                       // before the change of state that leaves play.
                       RequestPopupInterstitial(kPlacement, AdItemName("back_home"), "on_back_force_ad", origin.get());
                       GameStateManager::Main(false, {});
                     },
                     "No");
}
