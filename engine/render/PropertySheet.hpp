/*
 * Keeps a separate map for each kind of value, so one name can hold a colour, a float and a
 * texture at once without conflict. Setters insert or overwrite, finders report absence instead of
 * a default, and the Has checks let a caller fall back to another source.
 */
#pragma once
// Named shader values (colours, floats, textures with offset and scale) as materials and material
// property blocks hold them.
#include <map>
#include <optional>
#include <string>

#include "engine/core/Ref.hpp"
#include "engine/math/Color.hpp"
#include "engine/math/Vector.hpp"
#include "engine/render/Texture.hpp"

namespace engine {

class PropertySheet {
 public:
  void SetColor(const std::string& name, Color value) { colors_[name] = value; }
  void SetFloat(const std::string& name, float value) { floats_[name] = value; }
  // The sheet holds a Ref, not ownership. Setting null still makes an entry, so HasTexture then
  // answers true while FindTexture returns null.
  void SetTexture(const std::string& name, Texture* value) { textures_[name] = Ref<Texture>(value); }
  void SetTextureOffset(const std::string& name, Vector2 value) { offsets_[name] = value; }
  void SetTextureScale(const std::string& name, Vector2 value) { scales_[name] = value; }

  std::optional<Color> FindColor(const std::string& name) const;
  std::optional<float> FindFloat(const std::string& name) const;
  // The texture set under `name`; none when unset or destroyed.
  Texture* FindTexture(const std::string& name) const;
  std::optional<Vector2> FindTextureOffset(const std::string& name) const;
  std::optional<Vector2> FindTextureScale(const std::string& name) const;

  bool HasColor(const std::string& name) const { return colors_.contains(name); }
  bool HasFloat(const std::string& name) const { return floats_.contains(name); }
  bool HasTexture(const std::string& name) const { return textures_.contains(name); }
  // Offsets and scales don't count here: with only an offset stored under a name this is false,
  // although empty() is false too.
  bool Has(const std::string& name) const { return HasColor(name) || HasFloat(name) || HasTexture(name); }
  bool empty() const { return colors_.empty() && floats_.empty() && textures_.empty() && offsets_.empty() && scales_.empty(); }
  void Clear();

 private:
  std::map<std::string, Color, std::less<>> colors_;
  std::map<std::string, float, std::less<>> floats_;
  std::map<std::string, Ref<Texture>, std::less<>> textures_;
  std::map<std::string, Vector2, std::less<>> offsets_;
  std::map<std::string, Vector2, std::less<>> scales_;
};

}  // namespace engine
