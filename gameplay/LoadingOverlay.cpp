/*
 * Forwards the static calls to the wired overlay. It is looked up anew on each call and never
 * kept, so a change in the wiring takes effect at once.
 */
#include "gameplay/LoadingOverlay.hpp"

#include "engine/core/Log.hpp"
#include "framework/Wiring.hpp"

namespace {

LoadingOverlay* Wired() {
  LoadingOverlay* overlay = Wiring<LoadingOverlay>::Get();
  if (!overlay) engine::Debug::LogWarning("AdsToast NULL");
  return overlay;
}

}  // namespace

void LoadingOverlay::Show(const std::string& message, float durationAutoHide) {
  if (LoadingOverlay* overlay = Wired()) overlay->ShowLoading(message, durationAutoHide);
}

void LoadingOverlay::Hide() {
  if (LoadingOverlay* overlay = Wired()) overlay->HideLoading();
}
