/*
 * Looks values up in the material's property sheet and supplies a default where nothing was set.
 * The declared property names serve HasProperty and the default colour; they do not restrict what
 * can be stored or read.
 */
#include "engine/render/Material.hpp"

#include <algorithm>

namespace engine {

const std::vector<std::string>& Material::StandardProperties() {
  // Built on first call, so it is ready whenever a constructor's default argument asks for it.
  static const std::vector<std::string> names{"_Color", "_MainTex", "_EmissionColor", "_Glossiness", "_Metallic"};
  return names;
}

Material::Material(std::string name, std::string shaderName, std::vector<std::string> shaderProperties)
    : shaderName_(std::move(shaderName)), shaderProperties_(std::move(shaderProperties)) {
  set_name(std::move(name));
}

// The caller owns the copy. Values and render queue are copied by hand because the constructor
// takes only the name, shader and property list.
std::unique_ptr<Material> Material::CreateInstance() const {
  auto copy = std::make_unique<Material>(name() + " (Instance)", shaderName_, shaderProperties_);
  copy->sheet_ = sheet_;
  copy->renderQueue = renderQueue;
  return copy;
}

bool Material::HasProperty(const std::string& property) const {
  return std::find(shaderProperties_.begin(), shaderProperties_.end(), property) != shaderProperties_.end();
}

Color Material::GetColor(const std::string& property) const {
  // A set value wins even under an undeclared name.
  if (auto c = sheet_.FindColor(property)) return *c;
  return HasProperty(property) ? Color::white() : Color::clear();
}

float Material::GetFloat(const std::string& property) const { return sheet_.FindFloat(property).value_or(0.0f); }

Vector2 Material::GetTextureOffset(const std::string& property) const {
  return sheet_.FindTextureOffset(property).value_or(Vector2::zero());
}

Vector2 Material::GetTextureScale(const std::string& property) const {
  // Scale 1 with offset 0 leaves texture coordinates unchanged.
  return sheet_.FindTextureScale(property).value_or(Vector2::one());
}

}  // namespace engine
