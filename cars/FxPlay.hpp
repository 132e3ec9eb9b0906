#pragma once
// A designer target that plays a pooled effect at its own place: cash, or an explosion attached to
// itself for `liveTime` seconds.
#include "cars/FxManager.hpp"
#include "engine/core/MonoBehaviour.hpp"

class FxPlay : public engine::MonoBehaviour {
 public:
  FxManager::FxName fxName = FxManager::FxName::None;
  float liveTime = 3.0f;

  void Play();
};
