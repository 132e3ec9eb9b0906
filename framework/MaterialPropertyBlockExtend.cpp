/*
 * Drives a renderer colour from a tween whose step callback writes into one shared property block
 * and hands that block to the renderer.
 */
#include "framework/MaterialPropertyBlockExtend.hpp"

#include <memory>

#include "engine/core/Ref.hpp"
#include "engine/render/MaterialPropertyBlock.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/tween/Tweens.hpp"

namespace MaterialPropertyBlockExtend {

engine::Tweener* DOColorBlock(engine::Renderer* renderer, const std::string& colorName, engine::Color fromColor,
                              engine::Color toColor, float duration) {
  if (!renderer) return nullptr;
  // The block the tween owns; the renderer keeps a copy of it after each step.
  auto block = std::make_shared<engine::MaterialPropertyBlock>();
  // Read only once, so the block's other values are reapplied at each step, over anything set on
  // the renderer meanwhile.
  renderer->GetPropertyBlock(*block);
  block->SetColor(colorName, fromColor);
  const engine::Ref<engine::Renderer> handle = renderer;
  auto apply = [handle, block, colorName](engine::Color c) {
    block->SetColor(colorName, c);
    // The callback can outlive the renderer, so the handle is resolved again on each call.
    if (engine::Renderer* r = handle.get()) r->SetPropertyBlock(*block);
  };
  engine::Tweener& tween =
      engine::Tweens::Add(std::make_unique<engine::PropertyValue<engine::Color>>(fromColor, toColor, apply), duration);
  tween.SetTarget(renderer).OnComplete([apply, toColor] { apply(toColor); });
  return &tween;
}

}  // namespace MaterialPropertyBlockExtend
