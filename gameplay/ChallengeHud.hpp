#pragma once
// What the world challenges show on the play screen: the live value toast of a streak and the
// reward popup of a completed challenge. The interface implements it and the composition root
// wires it (framework/Wiring.hpp). Unwired, nothing is shown and a popup reward is not paid.
#include <cstdint>
#include <string>

#include "data/GameMode.hpp"

namespace engine {
class Sprite;
}

class ChallengeHud {
 public:
  virtual ~ChallengeHud() = default;
  // The live toast kept under `id`: "<value><subfix>  +<value2>", its life started again from
  // `lifeTime`.
  virtual void UpdateToastValue(const std::string& id, engine::Sprite* icon, const std::string& prefix, float value,
                                const std::string& valueSubfix, const std::string& valueFormat, float value2,
                                const std::string& value2Format, float lifeTime) = 0;
  // The reward popup: the value reached against the target, the plain reward, the multiplier
  // offered for a video and the seconds before that video starts by itself.
  virtual void ShowMissionReward(GameMode type, float questValue, float targetValue, std::int32_t reward,
                                 const std::string& unit, float multiReward, int autoAcceptTime) = 0;
};
