/*
 * Turns the player's level point into opponent tiers, each with a booster rate and a stat scale,
 * through static functions that read one instance registered per runtime. GetAIList picks tiers by
 * threshold and fills a copy of each using the two formulas below it. Without an instance the
 * scale and range getters return fixed defaults, and the setters do nothing.
 */
#include "cars/AIGameLevel.hpp"

#include <algorithm>

#include "engine/core/Log.hpp"
#include "engine/core/PerRuntime.hpp"
#include "engine/core/Ref.hpp"
#include "engine/math/Mathf.hpp"
#include "framework/PersistentSingleton.hpp"

namespace {

struct Statics {
  engine::Ref<AIGameLevel> instance;
};

using State = engine::PerRuntime<Statics>;

constexpr float kHighRate = 0.8f;

}  // namespace

AIGameLevel* AIGameLevel::instance() {
  const Statics* s = State::Find();
  return s ? s->instance.get() : nullptr;
}

void AIGameLevel::Awake() { ClaimPersistentInstance(State::Get().instance, this); }

void AIGameLevel::Start() { CheckHighRate(); }

void AIGameLevel::OnDestroy() {
  Statics* s = State::Find();
  // A destroyed duplicate must not clear the registration of the live instance.
  if (s && s->instance.get() == this) s->instance.reset();
}

void AIGameLevel::CheckHighRate() {
  // The comparison refuses NaN as well as 0 and negatives. The repaired value passes later calls,
  // so a bad one is logged once.
  if (levelHigh.pointRate > 0.0f) return;
  engine::Debug::LogError("AIGameLevel: the HIGH tier's pointRate must be above 0; using 0.8");
  levelHigh.pointRate = kHighRate;
}

std::vector<AILevelData> AIGameLevel::GetAIList(float playerLevelPoint, int take) {
  std::vector<AILevelData> list;
  AIGameLevel* self = instance();
  if (!self || take <= 0) return list;
  self->CheckHighRate();
  const float p = playerLevelPoint;
  // Caps the HIGH entries by rounding: with a threshold of 0.8, p = 1.0 gives 1.25, so one; p =
  // 1.3 gives 1.625, so two.
  const int highs = std::clamp(engine::Mathf::RoundToInt(p / self->levelHigh.pointRate), 1, 2);
  int high = 0, medium = 0;
  while (static_cast<int>(list.size()) < take) {
    const AILevelData* tier = &self->levelLow;
    if (p >= self->levelHigh.pointRate && high < highs) {
      tier = &self->levelHigh;
      ++high;
    } else if (p >= self->levelMedium.pointRate && static_cast<float>(take) * 0.5f > static_cast<float>(medium)) {
      // The count is tested before it grows, so an odd `take` rounds up: 5 opponents allow 3
      // MEDIUM, since 2.5 > 2.
      tier = &self->levelMedium;
      ++medium;
    }
    AILevelData entry = *tier;
    entry.boosterRate = GetBosterRate(tier->pointExtra + p);
    entry.scaleValue = GetScaleValue(tier->pointExtra + p);
    list.push_back(entry);
  }
  return list;
}

float AIGameLevel::GetBosterRate(float playerLevelPoint) {
  const float c = engine::Mathf::Clamp(playerLevelPoint, levelPointMin(), levelPointMax());
  // With the defaults, point 1.0 gives 1.15, and 1.5 or more gives 1.725.
  return scaleUp() * c + scaleDown() * c;
}

float AIGameLevel::GetScaleValue(float playerLevelPoint) {
  const float c = engine::Mathf::Clamp(playerLevelPoint, levelPointMin(), levelPointMax());
  // With the defaults, point 0 gives 0.95, 1.0 gives 1.1, and 1.5 or more gives 1.175.
  return scaleDown() * 0.1f + 1.0f - scaleUp() * (scaleDown() - c);
}

void AIGameLevel::SetAILevel(const std::vector<float>& pointRates) {
  AIGameLevel* self = instance();
  // A short list changes nothing; rates after the third are ignored.
  if (!self || pointRates.size() <= 2) return;
  self->levelHigh.pointRate = pointRates[0];
  self->levelMedium.pointRate = pointRates[1];
  self->levelLow.pointRate = pointRates[2];
  self->CheckHighRate();
}

float AIGameLevel::GetScaleValueRealTime(float process, float minValue, float maxValue) {
  const AIGameLevel* self = instance();
  if (!self) return 1.0f;
  return engine::Mathf::Clamp(self->realTimeCurve.Evaluate(process), minValue, maxValue);
}

float AIGameLevel::scaleUp() { return instance() ? instance()->_scaleUp : 0.15f; }
void AIGameLevel::set_scaleUp(float v) {
  if (AIGameLevel* self = instance()) self->_scaleUp = v;
}
float AIGameLevel::scaleDown() { return instance() ? instance()->_scaleDown : 1.0f; }
void AIGameLevel::set_scaleDown(float v) {
  if (AIGameLevel* self = instance()) self->_scaleDown = v;
}
float AIGameLevel::levelPointMin() { return instance() ? instance()->_levelPointMin : 0.0f; }
void AIGameLevel::set_levelPointMin(float v) {
  if (AIGameLevel* self = instance()) self->_levelPointMin = v;
}
float AIGameLevel::levelPointMax() { return instance() ? instance()->_levelPointMax : 1.5f; }
void AIGameLevel::set_levelPointMax(float v) {
  if (AIGameLevel* self = instance()) self->_levelPointMax = v;
}
