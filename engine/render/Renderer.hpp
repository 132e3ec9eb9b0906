#pragma once
// Base of the components that would draw something: material slots and a per-renderer property
// block. `sharedMaterial` is the asset many renderers use; `material` makes (once) and returns a
// copy owned by this renderer, so changes to it touch this renderer only.
#include <memory>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/MaterialPropertyBlock.hpp"

namespace engine {

class Renderer : public Behaviour {
 public:
  // Slot 0; none without materials.
  Material* sharedMaterial() const;
  void set_sharedMaterial(Material* material);
  std::vector<Material*> sharedMaterials() const;
  void set_sharedMaterials(const std::vector<Material*>& materials);

  // Slot 0 as this renderer's own instance, made on first use; none without a shared material.
  Material* material();
  // Assigning a material puts it in slot 0 as it is (no copy).
  void set_material(Material* m) { set_sharedMaterial(m); }
  // Every slot as this renderer's own instance.
  std::vector<Material*> materials();
  void set_materials(const std::vector<Material*>& m) { set_sharedMaterials(m); }

  void SetPropertyBlock(const MaterialPropertyBlock& block) { block_ = block; }
  void GetPropertyBlock(MaterialPropertyBlock& out) const { out = block_; }
  bool HasPropertyBlock() const { return !block_.isEmpty(); }

  // The colour under `name` as drawn: the property block's value over the slot-0 material's.
  Color EffectiveColor(const std::string& name) const;

  int sortingOrder = 0;
  // Enabled and on an active object.
  bool isVisible() const { return isActiveAndEnabled(); }

 private:
  Material* InstanceOf(size_t slot);

  std::vector<Ref<Material>> slots_;
  std::vector<std::unique_ptr<Material>> instances_;  // copies this renderer owns
  MaterialPropertyBlock block_;
};

}  // namespace engine
