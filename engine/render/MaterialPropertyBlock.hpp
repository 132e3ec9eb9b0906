#pragma once
// Per-renderer overrides of material values: a renderer applies its block on top of its materials
// without changing them. A value type: Renderer::GetPropertyBlock copies the renderer's block out,
// SetPropertyBlock copies it back in.
#include <string>

#include "engine/render/PropertySheet.hpp"

namespace engine {

class MaterialPropertyBlock {
 public:
  void SetColor(const std::string& name, Color value) { sheet_.SetColor(name, value); }
  // Clear when unset.
  Color GetColor(const std::string& name) const { return sheet_.FindColor(name).value_or(Color::clear()); }
  void SetFloat(const std::string& name, float value) { sheet_.SetFloat(name, value); }
  float GetFloat(const std::string& name) const { return sheet_.FindFloat(name).value_or(0.0f); }
  void SetTexture(const std::string& name, Texture* value) { sheet_.SetTexture(name, value); }
  Texture* GetTexture(const std::string& name) const { return sheet_.FindTexture(name); }

  bool HasProperty(const std::string& name) const { return sheet_.Has(name); }
  bool HasColor(const std::string& name) const { return sheet_.HasColor(name); }
  bool HasFloat(const std::string& name) const { return sheet_.HasFloat(name); }
  bool isEmpty() const { return sheet_.empty(); }
  void Clear() { sheet_.Clear(); }

 private:
  PropertySheet sheet_;
};

}  // namespace engine
