#pragma once
// Colour tweens through a renderer's property block, which leave the shared material untouched.
#include <string>

#include "engine/math/Color.hpp"

namespace engine {
class Renderer;
class Tweener;
}  // namespace engine

namespace MaterialPropertyBlockExtend {

// Takes the renderer's property block, sets `colorName` to `fromColor` and tweens it to `toColor`
// over `duration` seconds, applying the block to the renderer at every step and once more with
// `toColor` at the end. The tween dies with the renderer.
engine::Tweener* DOColorBlock(engine::Renderer* renderer, const std::string& colorName, engine::Color fromColor,
                              engine::Color toColor, float duration);

}  // namespace MaterialPropertyBlockExtend
