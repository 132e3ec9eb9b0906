#pragma once
// The result screen's sums, in single precision as the game has always computed them: the reward
// and the bonus scale up with the number of plays, s = clamp(levelScale × plays + 1, 1, 2.5); a
// bonus of 0 counts as a tenth of the reward. Every conversion saturates, so outside values (the
// save, the remote configuration) cannot overflow.
#include <cstdint>

struct ResultReward {
  std::int32_t level = 0;
  std::int32_t bonus = 0;
  std::int32_t total = 0;
  std::int32_t scaled = 0;  // total × the offered multiplier

  static float Scale(float levelScale, std::int64_t totalPlay);
  // The total of the two and its multiple.
  static ResultReward Totals(std::int32_t level, std::int32_t bonus, std::int32_t multiplier);
  static ResultReward Of(std::int32_t reward, std::int32_t bonus, std::int64_t totalPlay, float levelScale,
                         std::int32_t multiplier);
};
