/*
 * Compares an announced tier with the listener's own setting and applies the answer to its objects
 * first, then to its event. The subscription lasts from Awake to OnDestroy rather than from enable
 * to disable.
 */
#include "services/QualityListener.hpp"

#include <exception>

#include "engine/core/Log.hpp"
#include "services/QualityManager.hpp"

namespace {

// The announced tier stands on the left: with the setting Normal, Higher holds for High and Ultra.
bool Holds(MatchType match, Quality quality, Quality setting) {
  switch (match) {
    case MatchType::Lower: return quality < setting;
    case MatchType::Equal: return quality == setting;
    case MatchType::Higher: return quality > setting;
  }
  return false;
}

}  // namespace

void QualityListener::OnQualityChanged(Quality quality) {
  const bool holds = Holds(matchType, quality, qualitySetting);
  for (const engine::Ref<engine::GameObject>& object : activeGameObjects)
    if (object) object->SetActive(holds);
  if (!holds) return;
  try {
    events.Invoke();
  } catch (const std::exception& e) {
    engine::Debug::LogException(e);
  }
}

void QualityListener::Awake() { QualityManager::OnQualityChanged().Add(this, &QualityListener::OnQualityChanged); }

void QualityListener::OnEnable() { OnQualityChanged(QualityManager::Quality()); }

void QualityListener::OnDestroy() {
  QualityManager::OnQualityChanged().Remove(this, &QualityListener::OnQualityChanged);
}
