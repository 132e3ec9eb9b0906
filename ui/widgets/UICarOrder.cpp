/*
 * Writes a car's race place into a label, fed by a listener on the ORDER statistic and by game
 * state changes. OnEnable picks the source and OnDisable removes both subscriptions; both feeds
 * end in OnValueUpdate, which decides whether the text changes.
 */
#include "ui/widgets/UICarOrder.hpp"

#include "cars/Player.hpp"
#include "cars/PlayerControllerBase.hpp"
#include "cars/PlayerStatisticsId.hpp"
#include "engine/text/NumberFormat.hpp"
#include "engine/ui/TextBase.hpp"
#include "framework/GameStateManager.hpp"
#include "gameplay/GameplayController.hpp"

void UICarOrder::OnEnable() {
  if (engine::ui::TextBase* label = textValue.get()) label->set_text("");
  // Remembers the source chosen now, so OnDisable unsubscribes from the same car even if
  // `controller` has been reassigned since.
  followed_ = controller;
  if (PlayerControllerBase* car = followed_.get())
    car->statistics.RegisterListener(PlayerStatisticsId::ORDER, this, [this](float v) { OnValueUpdate(v); }, this);
  else
    Player::RegisterValueUpdateListener(PlayerStatisticsId::ORDER, this, [this](float v) { OnValueUpdate(v); }, this);
  GameStateManager::OnGameStateChanged().Add(this, [this](GameState current, GameState, const GameStateData&) {
    // Reads the place again on Ready and Play, as a value that arrived while the car was not
    // running was dropped.
    if (current != GameState::Ready && current != GameState::Play) return;
    if (PlayerControllerBase* car = Car()) OnValueUpdate(static_cast<float>(car->statistics.order()));
  }, this);
}

void UICarOrder::OnDisable() {
  if (PlayerControllerBase* car = followed_.get()) car->statistics.RemoveListener(PlayerStatisticsId::ORDER, this);
  else Player::RemoveValueUpdateListener(PlayerStatisticsId::ORDER, this);
  followed_.reset();
  GameStateManager::OnGameStateChanged().Remove(this);
}

PlayerControllerBase* UICarOrder::Car() const { return controller ? controller.get() : Player::playerController(); }

void UICarOrder::OnValueUpdate(float v) {
  const PlayerControllerBase* car = Car();
  if (!car || GameplayController::Mode() != GameMode::Pvp || car->state() != PlayerControllerBase::PlayerState::Run)
    return;
  // The statistic counts from 0, so the leader's 0 is written as "1".
  if (engine::ui::TextBase* label = textValue.get()) label->set_text(engine::text::ToString(v + 1.0f));
}
