/*
 * Manages material slots that refer to shared materials until a caller asks for its own copy. The
 * copy then takes over the slot, so later reads through sharedMaterial also return it.
 */
#include "engine/render/Renderer.hpp"

#include <algorithm>

namespace engine {

Material* Renderer::sharedMaterial() const { return slots_.empty() ? nullptr : slots_.front().get(); }

void Renderer::set_sharedMaterial(Material* material) {
  if (slots_.empty())
    slots_.emplace_back(material);
  else
    slots_.front() = Ref<Material>(material);
}

std::vector<Material*> Renderer::sharedMaterials() const {
  std::vector<Material*> out;
  out.reserve(slots_.size());
  for (const auto& s : slots_) out.push_back(s.get());
  return out;
}

void Renderer::set_sharedMaterials(const std::vector<Material*>& materials) {
  slots_.clear();
  // Copies in instances_ are kept, so pointers obtained earlier from material() remain valid.
  for (Material* m : materials) slots_.emplace_back(m);
}

Material* Renderer::InstanceOf(size_t slot) {
  Material* current = slots_[slot].get();
  if (!current) return nullptr;
  // Ownership is tested by address, which makes repeated calls return the same copy. One shared
  // material in two slots still yields two copies, since the second slot holds the original.
  const bool owned = std::any_of(instances_.begin(), instances_.end(), [&](const auto& m) { return m.get() == current; });
  if (owned) return current;
  instances_.push_back(current->CreateInstance());
  slots_[slot] = Ref<Material>(instances_.back().get());
  return instances_.back().get();
}

Material* Renderer::material() { return slots_.empty() ? nullptr : InstanceOf(0); }

std::vector<Material*> Renderer::materials() {
  std::vector<Material*> out;
  out.reserve(slots_.size());
  for (size_t i = 0; i < slots_.size(); ++i) out.push_back(InstanceOf(i));
  return out;
}

// Reads through sharedMaterial, so asking for a colour never creates an instance; without block
// value or material the result is clear.
Color Renderer::EffectiveColor(const std::string& name) const {
  if (block_.HasColor(name)) return block_.GetColor(name);
  const Material* m = sharedMaterial();
  return m ? m->GetColor(name) : Color::clear();
}

}  // namespace engine
