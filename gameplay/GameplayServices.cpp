// The gameplay controller's small services: slow motion over the time-scale owner, the repair price,
// the control flag word and soft-currency credits.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <utility>

#include "cars/Player.hpp"
#include "data/CurrencyManager.hpp"
#include "data/CurrencyType.hpp"
#include "data/DataManager.hpp"
#include "data/GameConfig.hpp"
#include "data/VehicleDatas.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/PerRuntime.hpp"
#include "engine/core/TimeScaleOwner.hpp"
#include "engine/math/Mathf.hpp"
#include "engine/tween/Tweens.hpp"
#include "gameplay/GameplayController.hpp"

namespace {

constexpr const char* kTimeSlowId = "DoTimeSlow";  // the slow motion's tween and time-scale holder
// Vehicles at or below this price in a currency other than soft are priced through the ad reward.
constexpr std::int32_t kCheapVehiclePrice = 100;

struct Services {
  // The running slow motion's request, owned by its tween: whatever ends the tween lets it go.
  std::weak_ptr<engine::TimeScaleRequest> timeSlow;
  int softCurreny = 0;
};

Services& services() { return engine::PerRuntime<Services>::Get(); }

// The running slow motion's request; none while none runs. Never makes the state, so it is safe
// while the runtime's services are being destroyed.
std::shared_ptr<engine::TimeScaleRequest> RunningTimeSlow() {
  const Services* s = engine::PerRuntime<Services>::FindMade();
  std::shared_ptr<engine::TimeScaleRequest> request = s ? s->timeSlow.lock() : nullptr;
  return request && request->held() ? request : nullptr;
}

}  // namespace

// ---- slow motion ----

bool GameplayController::DoTimeScale() { return RunningTimeSlow() != nullptr; }

void GameplayController::DoTimeSlow(const engine::AnimationCurve& curve, float minTimeScale, float durationSeconds,
                                    std::function<void()> onDone) {
  if (DoTimeScale()) return;
  const float low = std::clamp(minTimeScale, kMinSlowTimeScale, 1.0f);
  auto request = std::make_shared<engine::TimeScaleRequest>(engine::TimeScaleOwner::Slow(kTimeSlowId, low));
  services().timeSlow = request;
  // The tween plays on game time: the lower the scale, the slower it climbs back.
  engine::Tweens::Float(0.0f, 1.0f, durationSeconds,
                        [write = request->Writer(), low](float v) { write(low + (1.0f - low) * v); })
      .SetEase([curve](float t) { return curve.Evaluate(t); })
      .SetId(kTimeSlowId)
      .OnComplete([request, onDone = std::move(onDone)] {
        request->Release();
        if (onDone) onDone();
      })
      .OnKill([request] { request->Release(); });
}

void GameplayController::DoTimeSlow(float minTimeScale, float durationSeconds) {
  const GameplayController* self = instance();
  DoTimeSlow(self ? self->defaultTimeScaleCurve : engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f), minTimeScale,
             durationSeconds, nullptr);
}

void GameplayController::StopTimeSlow() {
  if (!DoTimeScale()) return;
  engine::Tweens::Kill(kTimeSlowId);
  if (std::shared_ptr<engine::TimeScaleRequest> request = RunningTimeSlow()) request->Release();
}

// ---- repair price ----

int GameplayController::GetRepairPrice(float hpPercent) {
  ::VehicleDatas* vehicles = DataManager::VehicleDatas();
  const VehicleBase* vehicle = vehicles ? vehicles->current() : nullptr;
  ::GameConfig* config = DataManager::GameConfig();
  if (!vehicle || !config) {
    engine::Debug::LogWarning("GetRepairPrice: no current vehicle or configuration; the price is 1");
    return 1;
  }
  // A health above full or below none would make a negative price or one above a wreck's.
  const float damage = 1.0f - std::clamp(hpPercent, 0.0f, 1.0f);
  const float scale = config->carPriceRepairScale();
  if (vehicle->currencyType == CurrencyType::Soft || vehicle->price > kCheapVehiclePrice)
    return std::max(1, engine::Mathf::RoundToInt(scale * (damage * static_cast<float>(vehicle->price))));
  const float inSoft =
      static_cast<float>(std::int64_t{vehicle->price} * std::int64_t{DataManager::SoftCurrencyByReward()});
  return engine::Mathf::RoundToInt(damage * inSoft * scale);
}

// ---- soft currency ----

void GameplayController::AddSoft(int value) {
  const GameplayController* self = instance();
  if (!self) return;
  CurrencyManager::AddSoft(value, "mini_mission", self->transform(), nullptr, value > self->minRewardToShowFx);
}

void GameplayController::CollectSoftCurrentcy() {
  Services& s = services();
  const int collected = std::exchange(s.softCurreny, 0);
  const GameplayController* self = instance();
  if (self && collected != 0)
    CurrencyManager::AddSoft(collected, "collect_soft_currentcy", self->transform(), nullptr, true);
}

int GameplayController::softCurreny() { return services().softCurreny; }

void GameplayController::set_softCurreny(int value) { services().softCurreny = value; }

void GameplayController::OnEnable() { services().softCurreny = 0; }

void GameplayController::OnDisable() { CollectSoftCurrentcy(); }

// ---- control flags ----

int GameplayController::SettingToControlFlag(std::span<const CarControlSetting> settings) {
  return ControlFlag(settings);
}

int GameplayController::SettingToControlFlag(CarControlSetting setting) { return ControlFlag(setting); }

void GameplayController::SetControlSetting(int flag) {
  if (PlayerControllerBase* car = Player::playerController()) car->SetControlSetting(flag, true);
}

void GameplayController::SetControlSetting(CarControlSetting setting) {
  if (PlayerControllerBase* car = Player::playerController()) car->SetControlSetting(setting, false);
}
