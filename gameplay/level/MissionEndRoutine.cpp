/*
 * Carries a car from the end contact of a jump mission to its verdict. Start saves the control
 * word, stops the car and runs Wait on the owner. Wait and Cancel both clear the handle and the
 * car reference, so whichever comes first settles the end.
 */
#include "gameplay/level/MissionEndRoutine.hpp"

#include "cars/PlayerControllerBase.hpp"
#include "framework/GameStateManager.hpp"

using PlayerState = PlayerControllerBase::PlayerState;

bool MissionEndRoutine::GameEnded() { return IsMissionEnd(GameStateManager::CurrentState()); }

void MissionEndRoutine::Start(engine::MonoBehaviour& owner, PlayerControllerBase& driver, float delaySeconds,
                              bool completed) {
  Cancel(owner);
  driver_ = &driver;
  // Read before Stop, so Cancel can give back the setting the car drove with.
  controlWord_ = driver.controlSetting();
  driver.Stop(false);
  driver.set_state(PlayerState::Waiting);
  routine_ = owner.StartCoroutine(Wait(delaySeconds, completed));
}

// A car left in Waiting would have no control and no verdict: it drives on as before.
void MissionEndRoutine::Cancel(engine::MonoBehaviour& owner) {
  if (!routine_) return;
  owner.StopCoroutine(routine_);
  routine_ = {};
  PlayerControllerBase* driver = driver_.get();
  driver_.reset();
  if (!driver || driver->state() != PlayerState::Waiting) return;
  driver->Run();
  driver->SetControlSetting(controlWord_, false);
}

engine::Routine MissionEndRoutine::Wait(float delaySeconds, bool completed) {
  co_await engine::WaitForSeconds{delaySeconds};
  // Cleared before the state changes, so a Cancel made in response finds nothing pending.
  routine_ = {};
  PlayerControllerBase* driver = driver_.get();
  driver_.reset();
  if (driver && !GameEnded()) driver->set_state(completed ? PlayerState::Complete : PlayerState::Failed);
}
