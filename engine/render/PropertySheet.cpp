/*
 * Lookups behind the sheet's finders: each one searches only the map for its own kind of value,
 * and a missing name comes back as an empty optional or, for textures, as null.
 */
#include "engine/render/PropertySheet.hpp"

namespace engine {

namespace {
template <class Map>
auto Lookup(const Map& map, const std::string& name) -> std::optional<typename Map::mapped_type> {
  auto it = map.find(name);
  if (it == map.end()) return std::nullopt;
  return it->second;
}
}  // namespace

std::optional<Color> PropertySheet::FindColor(const std::string& name) const { return Lookup(colors_, name); }
std::optional<float> PropertySheet::FindFloat(const std::string& name) const { return Lookup(floats_, name); }
std::optional<Vector2> PropertySheet::FindTextureOffset(const std::string& name) const { return Lookup(offsets_, name); }
std::optional<Vector2> PropertySheet::FindTextureScale(const std::string& name) const { return Lookup(scales_, name); }

Texture* PropertySheet::FindTexture(const std::string& name) const {
  auto it = textures_.find(name);
  // Null has two causes, no entry or an entry whose Ref no longer yields a texture; HasTexture is
  // true only for the second.
  return it == textures_.end() ? nullptr : it->second.get();
}

void PropertySheet::Clear() {
  colors_.clear();
  floats_.clear();
  textures_.clear();
  offsets_.clear();
  scales_.clear();
}

}  // namespace engine
