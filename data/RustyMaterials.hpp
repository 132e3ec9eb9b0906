#pragma once
// The rust a car model shows on its materials: a curve maps the car's damage to a rust amount that
// is written to a float property of the materials. The materials are shared, so every model that
// uses one shows the same rust.
#include <string>
#include <vector>

#include "engine/core/Ref.hpp"
#include "engine/render/AnimationCurve.hpp"
#include "engine/render/Material.hpp"

class RustyMaterials {
 public:
  // Reference of the change test and the rust re-applied after a wheel change. Nothing writes it,
  // so it stays 0 and every rust other than 0 is written again.
  float rustyValue = 0.0f;
  std::string colorRustyName;  // the materials' rust property
  engine::AnimationCurve rustyCurve;
  std::vector<engine::Ref<engine::Material>> rustyMaterials;

  // The curve at `value`, clamped to 0..1, goes to every material that has the rust property, when
  // it differs from `rustyValue` or when forced.
  void SetRusty(float value, bool force);
};
