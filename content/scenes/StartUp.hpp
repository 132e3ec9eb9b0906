#pragma once
// The first scene's way on to the game until the full start-up sequence is built: once the data hub
// has loaded, the main scene replaces the first scene, the play scene (the game scene, build index 3)
// is added beside it and made the active scene, and its gameplay controller starts the first play.
//
// It keeps itself across the scene loads it asks for and removes its object once done.
#include "engine/core/MonoBehaviour.hpp"
#include "engine/core/Routine.hpp"

class StartUp : public engine::MonoBehaviour {
 public:
  void Awake() override;
  void Start() override;

 private:
  engine::Routine DOLoad();
};
