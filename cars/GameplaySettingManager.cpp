/*
 * Connects three parties: the settings store, the loaded configuration that supplies a default,
 * and the vehicle package that runs the chosen behaviour. Both the read and the write path reduce
 * the index before it reaches the package. The component's part is timing: the loaded event or
 * Start, whichever comes first, makes the first application.
 */
#include "cars/GameplaySettingManager.hpp"

#include "data/DataManager.hpp"
#include "data/GameConfig.hpp"
#include "engine/core/PerRuntime.hpp"
#include "framework/GameSettings.hpp"
#include "vehicle/VehiclePackage.hpp"

namespace {

struct Statics {
  engine::Event<> loaded;
  engine::Event<int> steerLimitChange;
};

Statics& statics() { return engine::PerRuntime<Statics>::Get(); }

// `value` within the package's behaviours, never negative; the value itself without behaviours.
int WithinBehaviors(int value) {
  const int count = vehicle::VehiclePackage::behaviorCount();
  // The first remainder can be negative in C++, so the count is added and the remainder taken
  // again. With 4 behaviours, -1 gives -1, then 3, then 3; 6 gives 2, then 6, then 2. The count
  // test also prevents a division by zero.
  return count > 0 ? ((value % count) + count) % count : value;
}

}  // namespace

float GameplaySettingManager::GetUILinearVerlocity() { return GameSettings::Get(KEY_UILINEARVERLOCITY); }
void GameplaySettingManager::SetUILinearVerlocity(float value) { GameSettings::Set(KEY_UILINEARVERLOCITY, value); }
float GameplaySettingManager::GetUIAngularVerlocity() { return GameSettings::Get(KEY_UIANGULARVERLOCITY); }
void GameplaySettingManager::SetUIAngularVerlocity(float value) { GameSettings::Set(KEY_UIANGULARVERLOCITY, value); }
float GameplaySettingManager::GetDrivelper() { return GameSettings::Get(KEY_DRIVEHELPER); }
void GameplaySettingManager::SetDrivelper(float value) { GameSettings::Set(KEY_DRIVEHELPER, value); }

int GameplaySettingManager::GetDriveMode() {
  GameConfig* config = DataManager::GameConfig();
  const int absent = config ? config->behaviorTypeIndex() : kDriveModeWithoutConfig;
  // The reduction affects only the returned value; a stored index out of range is not written
  // back.
  return WithinBehaviors(GameSettings::Get(KEY_DRIVEMODE, absent));
}

int GameplaySettingManager::SetDriveMode(int value) {
  const int mode = WithinBehaviors(value);
  // The reduced index is what gets stored, so the store, the package and the return value agree.
  GameSettings::Set(KEY_DRIVEMODE, mode);
  vehicle::VehiclePackage::SetBehavior(mode);
  return mode;
}

engine::Event<>& GameplaySettingManager::OnLoaded() { return statics().loaded; }
engine::Event<int>& GameplaySettingManager::OnSteerLimitChange() { return statics().steerLimitChange; }

void GameplaySettingManager::Awake() { DataManager::OnLoaded().Add(this, &GameplaySettingManager::ApplyDriveMode); }

void GameplaySettingManager::Start() {
  // Skipped when a loaded event has already applied the mode, which would otherwise raise OnLoaded
  // a second time.
  if (!isInit) ApplyDriveMode();
}

void GameplaySettingManager::OnDestroy() {
  DataManager::OnLoaded().Remove(this, &GameplaySettingManager::ApplyDriveMode);
}

void GameplaySettingManager::ApplyDriveMode() {
  vehicle::VehiclePackage::SetBehavior(GetDriveMode());
  // Raised after SetBehavior so that listeners find the new behaviour in place. During the first
  // raise isInit is still false.
  OnLoaded().Invoke();
  isInit = true;
}
