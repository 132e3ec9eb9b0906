#pragma once
// A timed zone on a trigger volume: the player's car stays in it for `timeAccept` seconds and the
// zone acts. Its kinds decide what entering, leaving and acting do.
//
// The countdown belongs to the car that started it: other cars passing through neither start nor
// cancel it, a second collider of the same car entering does not start another, and it is cancelled
// once every collider of that car has left.
#include <string>

#include "engine/core/MonoBehaviour.hpp"
#include "engine/core/Ref.hpp"

class PlayerControllerBase;

class CollectActionZone : public engine::MonoBehaviour {
 public:
  float timeAccept = 5.0f;  // s to stay in the zone
  bool useProcessBarParent = false;
  float processBarHeightOffset = 1.0f;
  float delayAccept = 5.0f;  // s
  std::string prefixLoadingText = "QUEST ACCEPTING IN";
  bool showLoading = false;
  engine::Ref<PlayerControllerBase> player;  // the car of the last accepted entry

  virtual void Init() {}
  virtual void DoAction(PlayerControllerBase* driver) = 0;
  virtual void OnEnter(PlayerControllerBase* driver) = 0;
  virtual void OnExit(PlayerControllerBase* driver) = 0;

  // The countdown runs; its seconds left.
  bool counting() const { return counting_; }
  float remaining() const { return remaining_; }

  void Start() override { Init(); }
  void Update() override;
  void OnTriggerEnter(engine::Collider* other) override;
  void OnTriggerExit(engine::Collider* other) override;
  void OnDisable() override;

 private:
  void Cancel();

  bool counting_ = false;
  float remaining_ = 0.0f;
  int inside_ = 0;  // colliders of `player` inside
};
