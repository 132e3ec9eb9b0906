#include "ads/AdsPendingShow.hpp"

#include "engine/core/Log.hpp"
#include "engine/core/PerRuntime.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Time.hpp"

namespace {
struct Statics {
  std::uint64_t lastRequest = 0;
  std::uint64_t current = 0;  // 0 when nothing is pending
  double startedAt = 0.0;     // real time of the hand-over
  bool shown = false;
  bool succeeded = false;
  AdType served = AdType::Inter;
};

Statics& statics() { return engine::PerRuntime<Statics>::Get(); }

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
  const Statics& s = statics();
  if (s.current != 0 && !s.shown && Now() - s.startedAt >= kAnswerTimeOutSeconds) {
    engine::Debug::LogWarning("[AdsManager] pending show: no answer from the network --> RELEASED");
    End();
  }
  return s.current != 0;
}

AdResultCallback AdsPendingShow::Begin(AdType requested, AdResultCallback onResult) {
  Statics& s = statics();
  s.current = ++s.lastRequest;
  s.startedAt = Now();
  s.shown = false;
  s.succeeded = false;
  s.served = requested;
  const std::uint64_t request = s.current;
  return [request, onResult = std::move(onResult)](AdEvent event, AdType type) {
    OnResult(request, event, type);
    CallResult(onResult, event, type);
  };
}

void AdsPendingShow::OnResult(std::uint64_t request, AdEvent event, AdType type) {
  Statics& s = statics();
  if (request != s.current) return;
  if (event == AdEvent::Show) {
    if (s.shown && !s.succeeded) return End();  // the close of an ad that did not reward
    s.shown = true;
    s.served = type;
  } else if (event == AdEvent::ShowSuccess) {
    s.shown = true;
    s.succeeded = true;
    s.served = type;
  } else if (IsFinal(event)) {
    End();
  }
}

void AdsPendingShow::OnStatus(AdType type, AdEvent event) {
  const Statics& s = statics();
  if (s.current == 0 || !s.shown || type != s.served) return;
  if (event == AdEvent::Close || event == AdEvent::ShowFailed) End();
}

void AdsPendingShow::End() {
  Statics& s = statics();
  s.current = 0;
  s.shown = false;
  s.succeeded = false;
}
