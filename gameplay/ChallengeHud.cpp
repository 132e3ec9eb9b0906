#include "gameplay/ChallengeHud.hpp"

#include <utility>

#include "framework/Wiring.hpp"

// The popup looks the interface up again after the flash: it may have been unwired meanwhile.
void ChallengeHud::OfferReward(GameMode type, float questValue, float targetValue, std::int32_t reward,
                               const std::string& unit, float multiReward, int autoAcceptTime, bool flashFirst) {
  ChallengeHud* hud = Wiring<ChallengeHud>::Get();
  if (!hud) return;
  auto popup = [=] {
    if (ChallengeHud* shown = Wiring<ChallengeHud>::Get())
      shown->ShowMissionReward(type, questValue, targetValue, reward, unit, multiReward, autoAcceptTime);
  };
  if (flashFirst)
    hud->Splash(std::move(popup));
  else
    popup();
}
