#pragma once
// The play scene's camera manager around the package's chase camera: before each play the gameplay
// controller's start-up runs the intro move (CacheCamera), and the chase camera's automatic reverse
// view is on only while the game is in Play (off again from the end of a mission to its result).
//
// One manager per play scene, reached through `instance()`; it follows the game state from its
// creation to its destruction. Without a chase camera nothing happens; without either marker the
// intro move is skipped with a warning and the routine ends at once.
#include "engine/core/MonoBehaviour.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Routine.hpp"
#include "engine/core/Transform.hpp"
#include "framework/GameState.hpp"
#include "framework/GameStateData.hpp"
#include "vehicle/ChaseCamera.hpp"

class GameplayCameraManager : public engine::MonoBehaviour {
 public:
  static constexpr float kMoveSeconds = 0.5f;  // the camera's travel from the start to the end marker

  // The live manager of the play scene, or none.
  static GameplayCameraManager* instance();
  // Sets the chase camera's automatic reverse view; nothing without a manager or chase camera.
  static void SetAutoReverse(bool on);

  engine::Ref<vehicle::ChaseCamera> chaseCamera;
  engine::Ref<engine::Transform> startPosistion;  // where the intro move starts (position and view)
  engine::Ref<engine::Transform> endPosistion;    // where it goes

  // The intro move, ending on the player's car: the markers leave their parents (they stay where
  // they are in the world from then on), the chase camera stops, the camera takes the start marker's
  // pose and moves to the end marker's position over kMoveSeconds of game time; then the chase camera
  // takes over again and the routine ends at the end of that frame, with the camera behind the car.
  engine::Routine CacheCamera();

  void Awake() override;
  void OnDestroy() override;

 private:
  void OnGameStateChanged(GameState current, GameState last, const GameStateData& data);
  void ApplyAutoReverse(bool on);
};
