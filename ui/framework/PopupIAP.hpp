#pragma once
// The shop popup that holds the purchase buttons. It opens when the player lacks currency or taps a
// currency counter (it installs itself as the wallet's shop), never in review mode. The close
// control is hidden while the popup comes in and shown again `timeWaitUltillAdLoaded` seconds of real
// time after it is in, so the wait runs while the game is slowed. While it is open during play the
// game is slowed (PopupSlowdown).
#include "engine/core/MonoBehaviour.hpp"
#include "engine/core/Ref.hpp"
#include "framework/GameStateData.hpp"
#include "ui/framework/PopupSlowdown.hpp"
#include "ui/framework/UIAnimTypes.hpp"

class UIAnim;
namespace engine::ui {
class Button;
}

class PopupIAP : public engine::MonoBehaviour {
 public:
  engine::Ref<UIAnim> anim;  // its own object's animator when unset
  float timeWaitUltillAdLoaded = 3.0f;
  engine::Ref<engine::ui::Button> buttonClose;

  static PopupIAP* instance();
  static void Show();
  static void Hide();
  void ShowClick() { Show(); }

  void Awake() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void OnAnimStatusChanged(UIAnimStatus status);
  void OnGameStateChanged(GameState current, GameState last, const GameStateData& data);
  void SetCloseShown(bool shown);

  PopupSlowdown slowdown_;
};
