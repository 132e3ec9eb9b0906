#include "ui/widgets/UICarOrder.hpp"

#include "cars/PlayerControllerBase.hpp"
#include "cars/PlayerStatisticsId.hpp"
#include "engine/text/NumberFormat.hpp"
#include "engine/ui/TextBase.hpp"
#include "framework/GameStateManager.hpp"
#include "gameplay/GameplayController.hpp"

void UICarOrder::OnEnable() {
  if (engine::ui::TextBase* label = textValue.get()) label->set_text("");
  followed_ = controller;
  if (PlayerControllerBase* car = followed_.get())
    car->statistics.RegisterListener(PlayerStatisticsId::ORDER, this, [this](float v) { OnValueUpdate(v); }, this);
  GameStateManager::OnGameStateChanged().Add(this, [this](GameState current, GameState, const GameStateData&) {
    if (current != GameState::Ready && current != GameState::Play) return;
    if (PlayerControllerBase* car = controller.get()) OnValueUpdate(static_cast<float>(car->statistics.order()));
  }, this);
}

void UICarOrder::OnDisable() {
  if (PlayerControllerBase* car = followed_.get()) car->statistics.RemoveListener(PlayerStatisticsId::ORDER, this);
  followed_.reset();
  GameStateManager::OnGameStateChanged().Remove(this);
}

void UICarOrder::OnValueUpdate(float v) {
  const PlayerControllerBase* car = controller.get();
  if (!car || GameplayController::Mode() != GameMode::Pvp || car->state() != PlayerControllerBase::PlayerState::Run)
    return;
  if (engine::ui::TextBase* label = textValue.get()) label->set_text(engine::text::ToString(v + 1.0f));
}
