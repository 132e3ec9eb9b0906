#pragma once
// What the world challenges show on the play screen: the live value toast of a streak and the
// reward popup of a completed challenge. The interface implements it and the composition root
// wires it (framework/Wiring.hpp). Unwired, nothing is shown and a popup reward is not paid.
#include <cstdint>
#include <functional>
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
  // A result toast, not kept: `title` and `text` as given. Nothing by default.
  virtual void ShowToast(const std::string& /*id*/, engine::Sprite* /*icon*/, const std::string& /*title*/,
                         const std::string& /*text*/, bool /*showSubIcon*/) {}
  // Ends the live toast kept under `id`. Nothing by default.
  virtual void BreakToastUpdate(const std::string& /*id*/) {}
  // The reward popup: the value reached against the target, the plain reward, the multiplier
  // offered for a video and the seconds before that video starts by itself.
  // The screen flash of a speed camera's capture, then `onHide`. Without a flash, `onHide` at once.
  virtual void Splash(std::function<void()> onHide) {
    if (onHide) onHide();
  }
  virtual void ShowMissionReward(GameMode type, float questValue, float targetValue, std::int32_t reward,
                                 const std::string& unit, float multiReward, int autoAcceptTime) = 0;

  // The reward popup on the wired interface, after the screen flash when `flashFirst`; nothing
  // unwired.
  static void OfferReward(GameMode type, float questValue, float targetValue, std::int32_t reward,
                          const std::string& unit, float multiReward, int autoAcceptTime, bool flashFirst);
};
