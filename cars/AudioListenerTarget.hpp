#pragma once
// The anchor of the app's single audio listener, kept for the whole run: in the garage (Main) it
// sits on the music service, so the player hears the music at its source; from Ready on it rides
// with the main camera at `distance` (by default 1 m up and 3 m forward, near the player's car).
// Other states leave it where it is.
//
// Under the main camera the anchor belongs to the play scene; the app flow always passes through
// Main before that scene goes, which brings the anchor back. Without a music service it parks at
// the top of the run-long objects instead, so it is never left in a scene that unloads.
#include "engine/core/MonoBehaviour.hpp"
#include "engine/math/Vector.hpp"
#include "framework/GameState.hpp"
#include "framework/GameStateData.hpp"

class AudioListenerTarget : public engine::MonoBehaviour {
 public:
  engine::Vector3 distance{0.0f, 1.0f, 3.0f};  // local offset from the main camera during play, m

  void Awake() override;
  void OnDestroy() override;

 private:
  void OnGameStateChanged(GameState current, GameState last, const GameStateData& data);
  void ParkAtMusic();
  void FollowMainCamera();
};
