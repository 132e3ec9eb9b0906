#pragma once
// A timed zone on a trigger volume: the player's car stays in it for `timeAccept` seconds, with an
// optional progress bar, and the zone acts. Its kinds decide what entering, leaving and acting do.
#include <string>

#include "engine/core/MonoBehaviour.hpp"

class PlayerControllerBase;

class CollectActionZone : public engine::MonoBehaviour {
 public:
  float timeAccept = 5.0f;  // s to stay in the zone
  bool useProcessBarParent = false;
  float processBarHeightOffset = 1.0f;
  float delayAccept = 5.0f;  // s
  std::string prefixLoadingText = "QUEST ACCEPTING IN";
  bool showLoading = false;

  virtual void Init() {}
  virtual void DoAction(PlayerControllerBase* driver) = 0;
  virtual void OnEnter(PlayerControllerBase* driver) = 0;
  virtual void OnExit(PlayerControllerBase* driver) = 0;

  void Start() override { Init(); }
};
