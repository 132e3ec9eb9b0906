/*
 * Measures a passing car against the current quest's target speed. The quest refresh also rewrites
 * the sign, so the sign and the test use the same target. Capture leaves early while the zone is
 * hidden, and only a speed that reaches the target goes on to the reward and the hiding.
 */
#include "gameplay/level/SpeedCapture.hpp"

#include <fmt/format.h>

#include "cars/PlayerControllerBase.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/render/ParentConstraint.hpp"
#include "engine/ui/TextLabel.hpp"
#include "framework/Wiring.hpp"
#include "gameplay/ChallengeHud.hpp"
#include "vehicle/CarController.hpp"
#include "vehicle/VehiclePackage.hpp"

float SpeedCapture::DisplayedSpeed(const PlayerControllerBase& driver) {
  // A car without a controller counts as standing still.
  const float speed = driver.carController ? driver.carController->speed() : 0.0f;
  return speed * vehicle::VehiclePackage::settings().speedDisplayScale;
}

void SpeedCapture::Start() {
  SimpleQuestZone::Start();
  if (engine::ParentConstraint* camera = cameraConstraint.get()) camera->gameObject()->SetActive(false);
}

void SpeedCapture::GetCurrentQuest() {
  SimpleQuestZone::GetCurrentQuest();
  if (engine::ui::TextLabel* text = speedText.get()) text->SetText(fmt::format("{} KMH", currentQuest.target));
}

void SpeedCapture::Capture(PlayerControllerBase* driver) {
  if (!driver || hidden()) return;
  const float speed = DisplayedSpeed(*driver);
  const float target = currentQuest.target;
  // With a target of 100, a speed of 19 is ignored, 20 to just under 100 shows the toast, and 100
  // captures.
  if (speed < target / 5.0f) return;
  ChallengeHud* hud = Wiring<ChallengeHud>::Get();
  if (speed < target) {
    if (hud) hud->ShowToast(toastID, icon.get(), "SPEED CAPTURE", fmt::format("{:.1f}/{}KMH", speed, target), false);
    return;
  }
  if (engine::ParentConstraint* camera = cameraConstraint.get()) {
    engine::ConstraintSource source{engine::Ref<engine::Transform>(driver->carTranform.get()), 1.0f};
    // Source 0 is replaced, so cars captured earlier do not pile up as further sources.
    if (camera->sourceCount() > 0)
      camera->SetSource(0, source);
    else
      camera->AddSource(source);
  }
  OfferReward(speed, "KMH", true);
  HideForAWhile();
}
