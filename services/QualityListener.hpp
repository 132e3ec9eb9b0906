#pragma once
// Switches scene objects on and off by the graphics tier: while the current tier stands in
// `matchType` to `qualitySetting` (lower, equal, higher) the objects are on and `events` fires at each
// change; otherwise they are off. It follows every tier change and applies the current tier (possibly
// Unknown) each time it is enabled. A designer slot that fails is logged, so the listeners raised
// after it still follow the change.
#include <vector>

#include "engine/core/EventSlot.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/MonoBehaviour.hpp"
#include "engine/core/Ref.hpp"
#include "services/Quality.hpp"

class QualityListener : public engine::MonoBehaviour {
 public:
  MatchType matchType = MatchType::Higher;
  Quality qualitySetting = Quality::Normal;
  std::vector<engine::Ref<engine::GameObject>> activeGameObjects;
  engine::EventSlot<> events;

  void OnQualityChanged(Quality quality);

  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;
};
