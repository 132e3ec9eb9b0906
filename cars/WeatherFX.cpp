/*
 * Start hands a random index to Set, which walks the whole list; an empty list changes nothing and
 * unset entries are skipped.
 */
#include "cars/WeatherFX.hpp"

#include "engine/core/Random.hpp"

void WeatherFX::Start() {
  if (!prefabsFxList.empty()) Set(engine::Random::Range(0, static_cast<int>(prefabsFxList.size())));
}

void WeatherFX::Set(int index) {
  const int count = static_cast<int>(prefabsFxList.size());
  if (count == 0) return;
  for (int i = 0; i < count; ++i)
    if (engine::GameObject* entry = prefabsFxList[static_cast<size_t>(i)].get()) entry->SetActive(i == index % count);
}
