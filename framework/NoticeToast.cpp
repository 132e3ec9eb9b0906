/*
 * Looks up the wired toast on each call, so a notice sent before one is wired is not shown later.
 */
#include "framework/NoticeToast.hpp"

#include "engine/core/Log.hpp"
#include "framework/Wiring.hpp"

void NoticeToast::ShowNotice(const std::string& message, float durationAutoHide) {
  NoticeToast* toast = Wiring<NoticeToast>::Get();
  if (!toast) {
    engine::Debug::LogWarning("UIToast NULL");
    return;
  }
  toast->Show(message, durationAutoHide);
}
