/*
 * Turns damage into rust through the curve and pushes it to the shared materials, unless it equals
 * the reference value and nothing forces the write.
 */
#include "data/RustyMaterials.hpp"

#include "engine/math/Mathf.hpp"

void RustyMaterials::SetRusty(float value, bool force) {
  const float rust = engine::Mathf::Clamp01(rustyCurve.Evaluate(value));
  if (rust == rustyValue && !force) return;
  for (const engine::Ref<engine::Material>& material : rustyMaterials)
    if (material && material->HasProperty(colorRustyName)) material->SetFloat(colorRustyName, rust);
}
