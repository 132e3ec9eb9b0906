#include "framework/NoticeToast.hpp"

#include "engine/core/Log.hpp"

NoticeToast::Presenter NoticeToast::presenter_;

void NoticeToast::SetPresenter(Presenter p) { presenter_ = std::move(p); }

void NoticeToast::ResetStatics() { presenter_ = nullptr; }

void NoticeToast::ShowNotice(const std::string& message, float durationAutoHide) {
  // A copy: the presenter may replace itself.
  const Presenter show = presenter_;
  if (!show) {
    engine::Debug::LogWarning("UIToast NULL");
    return;
  }
  show(message, durationAutoHide);
}
