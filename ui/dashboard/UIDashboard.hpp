#pragma once
// The heads-up panel of a play scene. Late in every frame it reads the player's car: the speed in the
// package's unit and display scale, the gear, the engine revolutions, the health bar, whether the
// repair button is offered and whether the package is about to right an overturned car. It shows the
// mission widgets by the gameplay state, pulses the minimap while the police chase the player, and
// carries the reset, teleport, repair-by-video, quit-mission and back-to-garage buttons; the last two
// ask first and then request an interstitial.
//
// The cached driver and car follow the current car without events: each is taken again only once
// the one held is destroyed (a car swap destroys the old car).
#include <string>

#include "engine/core/MonoBehaviour.hpp"
#include "engine/core/Ref.hpp"
#include "engine/math/Color.hpp"
#include "engine/render/Gradient.hpp"
#include "framework/GameState.hpp"
#include "framework/GameStateData.hpp"
#include "cars/Player.hpp"
#include "gameplay/GameplayController.hpp"

class CarHPBar;
class PlayerControllerBase;
class UIAnim;
namespace engine {
class GameObject;
}
namespace engine::ui {
class Button;
class Image;
class TextBase;
}  // namespace engine::ui
namespace vehicle {
class CarController;
}

class UIDashboard : public engine::MonoBehaviour {
 public:
  static constexpr const char* kPlacement = "in_game";
  static constexpr float kMphPerKmh = 0.62f;
  static constexpr float kRepairOfferedBelow = 0.8f;  // health fraction
  static constexpr engine::Color kResetPendingTint{1.0f, 0.76f, 0.0f, 1.0f};

  engine::Ref<PlayerControllerBase> playerController;
  engine::Ref<vehicle::CarController> carController;

  engine::Ref<engine::ui::Button> homeButton;
  engine::Ref<UIAnim> settingPopup;
  engine::Ref<engine::ui::Button> teleport;  // optional
  engine::Ref<engine::ui::Button> resetCar;  // optional
  engine::Ref<engine::ui::Image> resetCarImage;
  engine::Ref<engine::ui::Button> repairCar;
  engine::Ref<engine::ui::Button> skipMission;

  engine::Ref<engine::GameObject> questStats;
  engine::Ref<engine::GameObject> displayItems;
  engine::Ref<engine::GameObject> collisionCounter;
  engine::Ref<engine::GameObject> carOrder;
  engine::Ref<engine::GameObject> questTimeOut;
  engine::Ref<CarHPBar> hp;

  engine::Ref<engine::ui::TextBase> speedLabel;
  engine::Ref<engine::ui::TextBase> speedValue;
  engine::Ref<engine::ui::TextBase> gearValue;
  engine::Ref<engine::ui::Image> gearSign;
  engine::Ref<engine::ui::Image> RPMFiller;
  engine::Gradient PRMFillerColor;
  engine::Color changeGearColor{1.0f, 0.5f, 0.0f, 1.0f};

  engine::Ref<engine::GameObject> miniMap;
  engine::Ref<engine::ui::Image> miniMapWarning;  // optional

  std::string KMH = "KM/H";
  std::string MPH = "MP/H";
  float speed = 0.0f;
  std::string speedString = "0";

  void HomeClicked();
  void WatchAdsRepair();
  void Teleport();
  void ResetCar();
  void SkipClicked();
  void UpdateSpeed(PlayerControllerBase* driver);
  void EnableMinimapWarning(bool on);
  void PlayerMessages(Player::MessageType message, const void* data);
  void GameplayControllerOnStateChanged(GameplayController::State current, GameplayController::State last);
  void OnGameStateChanged(GameState current, GameState last, const GameStateData& data);

  void Awake() override;
  void OnEnable() override;
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  vehicle::CarController* Car();
};
