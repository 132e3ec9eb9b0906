/*
 * Swaps the wheel models on a car when a different wheel arrives. One pass over the anchors
 * instantiates the template, gathers the materials and records the models, so that the next change
 * can destroy them. The rust goes on last, once the material list is complete.
 */
#include "data/WheelDatasListener.hpp"

#include <algorithm>

#include "data/WheelCaliperTurBase.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/resources/Prefab.hpp"

void WheelDatasListener::OnDataChanged(WheelBase* wheel) {
  // A null wheel leaves the current models standing.
  if (!wheel || wheel == wheelBase) return;
  for (const engine::Ref<engine::GameObject>& model : objectList)
    if (model) engine::Destroy(model.get());
  objectList.clear();
  rustyMaterials.clear();
  wheelBase = wheel;
  const engine::Prefab* wheelTemplate = wheel->prefab();
  for (const engine::Ref<engine::Transform>& anchor : wheelPosList) {
    if (!anchor || !wheelTemplate) continue;
    engine::GameObject* model = engine::Instantiate(wheelTemplate, anchor.get());
    if (!model) continue;
    // Models can share a material, so it is listed once: four wheels with one shared material give
    // one entry.
    if (const auto* renderer = model->GetComponentInChildren<engine::MeshRenderer>(true))
      if (engine::Material* material = renderer->sharedMaterial();
          material && std::find(rustyMaterials.begin(), rustyMaterials.end(), material) == rustyMaterials.end())
        rustyMaterials.emplace_back(material);
    objectList.emplace_back(model);
    if (auto* caliper = model->GetComponent<WheelCaliperTurBase>()) caliper->SetWheelCaliperTur();
  }
  SetRusty(rustyValue, true);
  engine::Debug::Log("Wheel OnDataChanged: " + wheel->name);
}
