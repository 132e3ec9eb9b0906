/*
 * Works out the points a level costs and spends them on a level-up.
 */
#include "data/LevelData.hpp"

#include <cmath>

#include "engine/math/Mathf.hpp"
#include "engine/math/Saturate.hpp"

LevelData LevelData::ProfileDefault() {
  LevelData data;
  data.processScale = 2.0f;
  return data;
}

// With base 1000, step 100, scale 2 and level 3 the cost is 1000 + 600 = 1600.
std::int32_t LevelData::processComplete() const {
  const float scaled = processScale * static_cast<float>(processStep) * static_cast<float>(level());
  return engine::SaturateInt32(std::int64_t{processBase} + engine::Mathf::FloorToInt(scaled));
}

float LevelData::currentProcessPercent() const {
  const std::int32_t complete = processComplete();
  return complete > 0 ? _process / static_cast<float>(complete) : 0.0f;
}

void LevelData::LevelUp() {
  if (!isLevelUp()) return;
  // The cost depends on the level, so it is subtracted before the level rises.
  set_process(_process - static_cast<float>(processComplete()));
  set_level(engine::SaturateInt32(std::int64_t{level()} + 1));
}
