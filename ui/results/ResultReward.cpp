/*
 * Turns a mission's base reward and bonus into whole amounts: Of scales both by the play count and
 * floors each one, then Totals adds and multiplies them in 64 bits.
 */
#include "ui/results/ResultReward.hpp"

#include <algorithm>
#include <limits>

#include "engine/math/Mathf.hpp"

namespace {

std::int32_t Saturate(std::int64_t value) {
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, std::numeric_limits<std::int32_t>::min(),
                                                            std::numeric_limits<std::int32_t>::max()));
}

}  // namespace

float ResultReward::Scale(float levelScale, std::int64_t totalPlay) {
  const float scale = levelScale * static_cast<float>(totalPlay) + 1.0f;
  // Kept as a negated test because a comparison with NaN is false, so `scale < 1.0f` would let NaN
  // through.
  if (!(scale >= 1.0f)) return 1.0f;  // a NaN scale too
  return std::min(scale, 2.5f);
}

ResultReward ResultReward::Of(std::int32_t reward, std::int32_t bonus, std::int64_t totalPlay, float levelScale,
                              std::int32_t multiplier) {
  const float s = Scale(levelScale, totalPlay);
  // With reward 100, bonus 0, levelScale 0.125, 4 plays and multiplier 3, s is 1.5: level 150,
  // bonus 15, total 165, scaled 495.
  const std::int32_t bonusBase = bonus != 0 ? bonus : engine::Mathf::FloorToInt(static_cast<float>(reward) * 0.1f);
  return Totals(engine::Mathf::FloorToInt(s * static_cast<float>(reward)),
                engine::Mathf::FloorToInt(s * static_cast<float>(bonusBase)), multiplier);
}

ResultReward ResultReward::Totals(std::int32_t level, std::int32_t bonus, std::int32_t multiplier) {
  ResultReward r;
  r.level = level;
  r.bonus = bonus;
  r.total = Saturate(static_cast<std::int64_t>(level) + bonus);
  r.scaled = Saturate(static_cast<std::int64_t>(multiplier) * r.total);
  return r;
}
