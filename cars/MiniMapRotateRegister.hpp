#pragma once
// A fixed minimap marker (a mission zone, a shop, a point of interest): registers itself with the
// scene's minimap when it starts and shows its sprite, which stays hidden without a minimap.
#include "engine/core/MonoBehaviour.hpp"
#include "engine/core/Ref.hpp"
#include "engine/render/SpriteRenderer.hpp"

class MiniMapRotateRegister : public engine::MonoBehaviour {
 public:
  engine::Ref<engine::SpriteRenderer> spriteRenderer;  // switched off in the scene data

  void Start() override;
  void OnDestroy() override;
};
