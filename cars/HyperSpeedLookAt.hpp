#pragma once
// The speed lines of a car: a particle effect on the car that turns toward the main camera through
// a look-at constraint. At each Ready the effect on a computer car (or on none) removes its object;
// on the player's car it is shown, with the camera as the constraint's source 1 at weight 0.25 (the
// template's source 0 keeps the effect's own direction). It follows the game state from its creation
// to its destruction.
#include "cars/PlayerControllerBase.hpp"
#include "engine/core/MonoBehaviour.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Transform.hpp"
#include "engine/render/LookAtConstraint.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "framework/GameState.hpp"
#include "framework/GameStateData.hpp"

class HyperSpeedLookAt : public engine::MonoBehaviour {
 public:
  static constexpr int kCameraSource = 1;
  static constexpr float kCameraWeight = 0.25f;

  engine::Ref<PlayerControllerBase> playerController;  // the car the effect belongs to
  engine::Ref<engine::ParticleSystem> particle;
  engine::Ref<engine::LookAtConstraint> lookAtConstraint;
  engine::Ref<engine::Transform> mainCameraTransform;  // set when shown

  // On: needs the particle system and the constraint (otherwise nothing happens); switches the
  // object on and aims the constraint's camera source at the main camera. Off: switches it off.
  void SetActive(bool active);

  void Awake() override;
  void OnDestroy() override;

 private:
  void OnGameStateChanged(GameState current, GameState last, const GameStateData& data);
  void AimAtCamera(engine::LookAtConstraint& constraint);
};
