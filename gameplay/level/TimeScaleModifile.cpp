#include "gameplay/level/TimeScaleModifile.hpp"

#include "engine/core/Ref.hpp"
#include "gameplay/GameplayController.hpp"

void TimeScaleModifile::SlowMotion(PlayerControllerBase* car) {
  if (!car || car != GameplayController::PlayerController()) return;
  // The callback runs later, when this component may be gone, so it holds a Ref and checks it
  // before raising OnDone.
  engine::Ref<TimeScaleModifile> self(this);
  GameplayController::DoTimeSlow(timeCurve, minTimeScale, duration, [self] {
    if (TimeScaleModifile* modifier = self.get()) modifier->OnDone.Invoke();
  });
}
