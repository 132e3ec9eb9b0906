#include "ads/AdsPendingShow.hpp"

#include "engine/core/Log.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Time.hpp"

std::uint64_t AdsPendingShow::lastRequest_ = 0;
std::uint64_t AdsPendingShow::current_ = 0;
double AdsPendingShow::startedAt_ = 0.0;
bool AdsPendingShow::shown_ = false;
bool AdsPendingShow::succeeded_ = false;
AdType AdsPendingShow::served_ = AdType::Inter;

namespace {

double Now() { return engine::Runtime::HasCurrent() ? engine::Time::realtimeSinceStartupAsDouble() : 0.0; }

bool IsFinal(AdEvent event) {
  switch (event) {
    case AdEvent::ShowFailed:
    case AdEvent::ShowNotAvailable:
    case AdEvent::LoadNotAvaiable:
    case AdEvent::LoadTimeOut:
    case AdEvent::ShowNoInternet:
    case AdEvent::ShowNotTime:
    case AdEvent::Exception:
    case AdEvent::Cancel:
    case AdEvent::Close:
      return true;
    default:
      return false;
  }
}

}  // namespace

bool AdsPendingShow::IsPending() {
  if (current_ != 0 && !shown_ && Now() - startedAt_ >= kAnswerTimeOutSeconds) {
    engine::Debug::LogWarning("[AdsManager] pending show: no answer from the network --> RELEASED");
    End();
  }
  return current_ != 0;
}

AdResultCallback AdsPendingShow::Begin(AdType requested, AdResultCallback onResult) {
  current_ = ++lastRequest_;
  startedAt_ = Now();
  shown_ = false;
  succeeded_ = false;
  served_ = requested;
  const std::uint64_t request = current_;
  return [request, onResult = std::move(onResult)](AdEvent event, AdType type) {
    OnResult(request, event, type);
    CallResult(onResult, event, type);
  };
}

void AdsPendingShow::OnResult(std::uint64_t request, AdEvent event, AdType type) {
  if (request != current_) return;
  if (event == AdEvent::Show) {
    if (shown_ && !succeeded_) return End();  // the close of an ad that did not reward
    shown_ = true;
    served_ = type;
  } else if (event == AdEvent::ShowSuccess) {
    shown_ = true;
    succeeded_ = true;
    served_ = type;
  } else if (IsFinal(event)) {
    End();
  }
}

void AdsPendingShow::OnStatus(AdType type, AdEvent event) {
  if (current_ == 0 || !shown_ || type != served_) return;
  if (event == AdEvent::Close || event == AdEvent::ShowFailed) End();
}

void AdsPendingShow::End() {
  current_ = 0;
  shown_ = false;
  succeeded_ = false;
}

void AdsPendingShow::ResetStatics() {
  lastRequest_ = 0;
  End();
  startedAt_ = 0.0;
  served_ = AdType::Inter;
}
