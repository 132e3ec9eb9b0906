#pragma once
// A material: the shader it uses (by name, with the property names that shader declares) and the
// values set on it. Values can be set under any name, but HasProperty answers only for the names
// the shader declares, as the game's checks expect. Renderers share materials; an instance made
// for one renderer is a copy of the shared one (see Renderer::material).
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Asset.hpp"
#include "engine/render/PropertySheet.hpp"

namespace engine {

class Material : public Asset {
 public:
  // The standard shader's properties, for materials made without a list.
  static const std::vector<std::string>& StandardProperties();

  explicit Material(std::string name, std::string shaderName = "Standard",
                    std::vector<std::string> shaderProperties = StandardProperties());

  // A copy with every value, named "<name> (Instance)".
  std::unique_ptr<Material> CreateInstance() const;
  void CopyPropertiesFromMaterial(const Material& other) { sheet_ = other.sheet_; }

  const std::string& shaderName() const { return shaderName_; }
  bool HasProperty(const std::string& property) const;

  // Unset colours read white for declared properties and clear otherwise; unset floats read 0.
  Color GetColor(const std::string& property) const;
  void SetColor(const std::string& property, Color value) { sheet_.SetColor(property, value); }
  float GetFloat(const std::string& property) const;
  void SetFloat(const std::string& property, float value) { sheet_.SetFloat(property, value); }
  int GetInt(const std::string& property) const { return static_cast<int>(GetFloat(property)); }
  void SetInt(const std::string& property, int value) { SetFloat(property, static_cast<float>(value)); }
  Texture* GetTexture(const std::string& property) const { return sheet_.FindTexture(property); }
  void SetTexture(const std::string& property, Texture* value) { sheet_.SetTexture(property, value); }
  Vector2 GetTextureOffset(const std::string& property) const;
  void SetTextureOffset(const std::string& property, Vector2 value) { sheet_.SetTextureOffset(property, value); }
  Vector2 GetTextureScale(const std::string& property) const;
  void SetTextureScale(const std::string& property, Vector2 value) { sheet_.SetTextureScale(property, value); }

  // "_Color" and "_MainTex".
  Color color() const { return GetColor("_Color"); }
  void set_color(Color c) { SetColor("_Color", c); }
  Texture* mainTexture() const { return GetTexture("_MainTex"); }
  void set_mainTexture(Texture* t) { SetTexture("_MainTex", t); }
  Vector2 mainTextureOffset() const { return GetTextureOffset("_MainTex"); }
  void set_mainTextureOffset(Vector2 v) { SetTextureOffset("_MainTex", v); }
  Vector2 mainTextureScale() const { return GetTextureScale("_MainTex"); }
  void set_mainTextureScale(Vector2 v) { SetTextureScale("_MainTex", v); }

  int renderQueue = 2000;

 private:
  std::string shaderName_;
  std::vector<std::string> shaderProperties_;
  PropertySheet sheet_;
};

}  // namespace engine
