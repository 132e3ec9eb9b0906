#include "ads/AdsPendingShow.hpp"

#include "engine/core/Log.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Time.hpp"

std::uint64_t AdsPendingShow::lastRequest_ = 0;
std::uint64_t AdsPendingShow::current_ = 0;
double AdsPendingShow::startedAt_ = 0.0;
bool AdsPendingShow::shown_ = false;
bool AdsPendingShow::succeeded_ = false;
bool AdsPendingShow::requestSeen_ = false;
bool AdsPendingShow::unitBound_ = false;
AdMediation AdsPendingShow::unitMediation_ = AdMediation::NONE;
AdType AdsPendingShow::unitType_ = AdType::Inter;
bool AdsPendingShow::facadeShowRequest_ = false;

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

AdResultCallback AdsPendingShow::Begin(AdResultCallback onResult) {
  End();
  current_ = ++lastRequest_;
  startedAt_ = Now();
  const std::uint64_t request = current_;
  return [request, onResult = std::move(onResult)](AdEvent event, AdType type) {
    OnResult(request, event);
    CallResult(onResult, event, type);
  };
}

void AdsPendingShow::OnResult(std::uint64_t request, AdEvent event) {
  if (request != current_) return;
  if (event == AdEvent::Show) {
    if (shown_ && !succeeded_) return End();  // the close of an ad that did not reward
    shown_ = true;
  } else if (event == AdEvent::ShowSuccess) {
    shown_ = true;
    succeeded_ = true;
  } else if (IsFinal(event)) {
    End();
  }
}

void AdsPendingShow::OnStatus(AdMediation mediation, AdType type, AdEvent event, std::uint64_t request) {
  facadeShowRequest_ = event == AdEvent::ShowRequest && request != 0;
  if (current_ == 0) return;
  if (event == AdEvent::ShowRequest) {
    if (request == current_) requestSeen_ = true;
    return;
  }
  if (!requestSeen_) return;
  if (event == AdEvent::Show && !unitBound_) {
    unitBound_ = true;
    unitMediation_ = mediation;
    unitType_ = type;
    shown_ = true;
    return;
  }
  if (event != AdEvent::Close && event != AdEvent::ShowFailed) return;
  // Without a Show on the bus (an adapter that reports none), any full-screen close of an ad that the
  // callback saw on screen is taken as this one's.
  const bool ofTheShowingUnit = unitBound_ ? mediation == unitMediation_ && type == unitType_ : shown_;
  if (ofTheShowingUnit) End();
}

void AdsPendingShow::End() {
  current_ = 0;
  shown_ = false;
  succeeded_ = false;
  requestSeen_ = false;
  unitBound_ = false;
}

void AdsPendingShow::ResetStatics() {
  lastRequest_ = 0;
  End();
  startedAt_ = 0.0;
  unitMediation_ = AdMediation::NONE;
  unitType_ = AdType::Inter;
  facadeShowRequest_ = false;
}
