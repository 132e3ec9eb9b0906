#pragma once
// On a car model: shows a wheel of the wheel catalogue as one model of the wheel's template under
// each wheel anchor, and carries the rust of those models' materials.
#include <vector>

#include "data/ItemDatasListener.hpp"
#include "data/RustyMaterials.hpp"
#include "data/WheelBase.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Transform.hpp"

class WheelDatasListener : public ItemDatasListener<WheelBase>, public RustyMaterials {
 public:
  std::vector<engine::Ref<engine::Transform>> wheelPosList;  // anchors, one model under each
  std::vector<engine::Ref<engine::GameObject>> objectList;   // the models of the wheel shown
  WheelBase* wheelBase = nullptr;                            // the wheel shown

  // Replaces the models by the new wheel's (their materials become the rust materials, without a
  // rust reset of the old ones) and re-applies the rust.
  void OnDataChanged(WheelBase* wheel) override;

  void OnApplicationQuit() override { SetRusty(0.0f, true); }
};
