#pragma once
// Layers: 32 slots, each with an optional name. A layer mask has bit n set for layer n. The names
// belong to the running game (the physics world of the current runtime); the built-in ones are
// 0 "Default", 1 "TransparentFX", 2 "Ignore Raycast", 4 "Water" and 5 "UI", and the game names the
// others at start-up with SetLayerName.
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

struct LayerMask {
  static constexpr int kLayerCount = 32;

  int value = 0;

  constexpr LayerMask() = default;
  constexpr LayerMask(int mask) : value(mask) {}
  constexpr operator int() const { return value; }

  // The layer index of a name, or -1 when no layer has it.
  static int NameToLayer(std::string_view name);
  // The name of a layer, or "" when it has none or is out of range.
  static std::string LayerToName(int layer);
  // The mask of the named layers; unknown names add nothing.
  static int GetMask(std::initializer_list<std::string_view> names);
  template <class... Names>
  static int GetMask(const Names&... names) {
    return GetMask({std::string_view(names)...});
  }
  // Names a user layer (3 and 6 to 31); the built-in names cannot change. An empty name clears it.
  static void SetLayerName(int layer, std::string name);
};

}  // namespace engine
