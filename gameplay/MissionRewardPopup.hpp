#pragma once
// The mini-mission reward popup as gameplay shows it (a world challenge done, a police escape): the
// achieved value against a target, the plain reward, the multiplier offered for a rewarded video
// and the count-down before that video starts by itself. The interface implements it and the
// composition root wires it (framework/Wiring.hpp); unwired, nothing is shown or paid.
#include <cstdint>
#include <string>

#include "data/GameMode.hpp"

class MissionRewardPopup {
 public:
  virtual ~MissionRewardPopup() = default;
  virtual void Show(GameMode type, float questValue, float targetValue, std::int32_t reward, const std::string& unit,
                    float multiReward, int autoAcceptSeconds) = 0;
};
