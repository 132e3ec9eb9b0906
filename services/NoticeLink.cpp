/*
 * Forwards a notice to the callable installed last, and falls back to a log line while the slot is
 * empty.
 */
#include "services/NoticeLink.hpp"

#include "engine/core/Log.hpp"

NoticeLink::Shower NoticeLink::shower_;

void NoticeLink::Install(Shower shower) { shower_ = std::move(shower); }

void NoticeLink::ShowNotice(const std::string& message, float durationAutoHide) {
  if (!shower_) return engine::Debug::LogWarning("UIToast NULL");
  shower_(message, durationAutoHide);
}

void NoticeLink::ResetStatics() { shower_ = nullptr; }
