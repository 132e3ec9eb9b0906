#pragma once
// A shadow detached from its car at start, so it keeps its own pose, and gone with its target.
#include "engine/core/GameObject.hpp"
#include "engine/core/MonoBehaviour.hpp"
#include "engine/core/Ref.hpp"

class ShadowProjector : public engine::MonoBehaviour {
 public:
  engine::Ref<engine::GameObject> target;

  void Start() override;
  void LateUpdate() override;
};
