#pragma once
// The level panel of a play scene: the level's name and description, its rank, a speed gauge and the
// level's progress, which follow the play statistics (GameStats), and a toggle that hides a list of
// objects. The progress goes back to 0 when a play scene initialises.
#include <cstdint>
#include <vector>

#include "engine/core/MonoBehaviour.hpp"
#include "engine/core/Ref.hpp"
#include "framework/GameState.hpp"
#include "framework/GameStateData.hpp"

class UILevelProcess;
class UIRankInfo;
class UISpeedInfo;
namespace engine {
class GameObject;
}
namespace engine::ui {
class TextBase;
class Toggle;
}  // namespace engine::ui

class UIInGame : public engine::MonoBehaviour {
 public:
  engine::Ref<engine::ui::TextBase> levelName;
  engine::Ref<engine::ui::TextBase> levelDescription;
  engine::Ref<UILevelProcess> levelProcess;
  engine::Ref<UISpeedInfo> speedInfo;
  engine::Ref<UIRankInfo> rankInfo;
  engine::Ref<engine::ui::Toggle> hideUiToggle;
  std::vector<engine::Ref<engine::GameObject>> hideGOs;

  void ShowHideUI(bool isHide);

  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;

 private:
  void OnGameStateChanged(GameState current, GameState last, const GameStateData& data);
  void OnProcessChanged(float value);
  void OnRankChanged(std::int32_t value);
  void OnSpeedChanged(float value);
  void OnSpeedMaxChanged(float value);
};
