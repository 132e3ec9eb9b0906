#pragma once
// The mission offer popup of free roam: the title of the offered stage, an icon of its mode, accept
// and decline, and a count-down on real time after which the offer accepts itself. Opened by the
// gameplay controller's timed offers and by quest zones; one instance (`instance`).
//
// Accepting registers the zone's current level on the player's car and starts it; declining only
// closes. Either choice asks for an interstitial. Each offer is settled once: a second press, a
// press during the hide or the count-down ending after a choice does nothing. An offer whose show
// the animator refuses (another popup coming in) is dropped without a count-down, so nothing is
// accepted from a popup the player never saw. While the popup is open during play the game is
// slowed (PopupSlowdown).
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "data/GameMode.hpp"
#include "engine/core/MonoBehaviour.hpp"
#include "engine/core/Ref.hpp"
#include "framework/GameStateData.hpp"
#include "ui/framework/PopupSlowdown.hpp"
#include "ui/framework/UIAnimTypes.hpp"

class QuestZone;
class UIAnim;
namespace engine {
class Sprite;
}
namespace engine::ui {
class Button;
class Image;
class TextLabel;
}  // namespace engine::ui

class UIRequestMission : public engine::MonoBehaviour {
 public:
  using Action = std::function<void()>;

  // The icons of one mode; the popup shows one of them at random.
  struct QuestIcon {
    std::vector<engine::Ref<engine::Sprite>> icons;
    GameMode questType = GameMode::Time;
    // A new random pick on every read; none when the list is empty.
    engine::Sprite* icon() const;
  };

  static constexpr const char* autoAcceptString = "Automatically accept quest in {0} seconds";
  static constexpr const char* kAdsBreaking = "ADS BREAKING!";

  // Designer references.
  engine::Ref<engine::ui::Image> icon;  // optional
  engine::Ref<engine::ui::TextLabel> descriptionText;
  engine::Ref<engine::ui::Button> acceptButton;
  engine::Ref<engine::ui::Button> decilineButton;
  engine::Ref<engine::ui::TextLabel> textAutoAccept;
  std::vector<QuestIcon> questIcons;

  engine::Ref<UIAnim> anim;  // its own object's animator when unset
  int autoAccept = 5;        // s, the count-down of the current offer

  static UIRequestMission* instance();
  // True while the popup's object is active.
  static bool isShow();
  // Offers the zone's current level, accepted after `autoAcceptTime` s. Ignored while the mini-mission
  // reward popup shows; outside free roam the offer is stored but not shown.
  static void Request(QuestZone& questZone, Action onAcceptSuccess, Action onDeciline, int autoAcceptTime);
  static void Hide();

  QuestZone* questZone() const { return questZone_.get(); }
  void set_questZone(QuestZone* zone);

  void Show(const std::string& description, GameMode questType);
  void AcceptQuest(const std::string& action);
  void DecilineQuest();

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  std::int64_t countdownTag() const;
  void StartCountdown();
  void OnAnimStatusChanged(UIAnimStatus status);
  void OnGameStateChanged(GameState current, GameState last, const GameStateData& data);

  engine::Ref<QuestZone> questZone_;
  Action onAccept_;
  Action onDeciline_;
  bool open_ = false;  // an offer is shown and not yet accepted or declined
  PopupSlowdown slowdown_;
};
