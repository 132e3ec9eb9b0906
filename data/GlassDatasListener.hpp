#pragma once
// Shows a glass of the glass catalogue as the material of the window renderers. Nothing in the game
// switches it on yet; the glass is a designer asset.
#include <vector>

#include "data/GlassBase.hpp"
#include "data/ItemDatasListener.hpp"
#include "engine/core/Ref.hpp"
#include "engine/render/Renderer.hpp"

class GlassDatasListener : public ItemDatasListener<GlassBase> {
 public:
  std::vector<engine::Ref<engine::Renderer>> renderList;  // the windows
  GlassBase* glassBase = nullptr;                         // the glass shown

  // A glass without a material is remembered but changes no renderer.
  void OnDataChanged(GlassBase* glass) override;
};
