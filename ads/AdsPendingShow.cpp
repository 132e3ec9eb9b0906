#include "ads/AdsPendingShow.hpp"

#include "engine/core/Log.hpp"
#include "engine/core/PerRuntime.hpp"
#include "engine/core/Time.hpp"

namespace {

struct Statics {
  std::uint64_t lastRequest = 0;
  std::uint64_t current = 0;  // 0 when nothing is pending
  double startedAt = 0.0;     // real time of the hand-over
  double shownAt = 0.0;       // real time the ad came on screen
  bool shown = false;
  bool succeeded = false;
  bool requestSeen = false;  // the bus has applied the request's ShowRequest
  bool unitBound = false;    // the unit showing the request is known
  AdMediation unitMediation = AdMediation::NONE;
  AdType unitType = AdType::Inter;
};

Statics& statics() { return engine::PerRuntime<Statics>::Get(); }

double Now() { return engine::Time::realtimeSinceStartupAsDouble(); }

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
  if (s.current == 0) return false;
  if (!s.shown && Now() - s.startedAt >= kAnswerTimeOutSeconds) {
    engine::Debug::LogWarning("[AdsManager] pending show: no answer from the network --> RELEASED");
    End();
  } else if (s.shown && Now() - s.shownAt >= kOnScreenTimeOutSeconds) {
    engine::Debug::LogWarning("[AdsManager] pending show: no close from the network --> RELEASED");
    End();
  }
  return s.current != 0;
}

std::uint64_t AdsPendingShow::Current() { return statics().current; }

AdResultCallback AdsPendingShow::Begin(AdResultCallback onResult) {
  End();
  Statics& s = statics();
  s.current = ++s.lastRequest;
  s.startedAt = Now();
  const std::uint64_t request = s.current;
  return [request, onResult = std::move(onResult)](AdEvent event, AdType type) {
    OnResult(request, event);
    CallResult(onResult, event, type);
  };
}

void AdsPendingShow::OnResult(std::uint64_t request, AdEvent event) {
  Statics& s = statics();
  if (request != s.current) return;
  if (event == AdEvent::Show) {
    if (s.shown && !s.succeeded) return End();  // the close of an ad that did not reward
    MarkShown();
  } else if (event == AdEvent::ShowSuccess) {
    MarkShown();
    s.succeeded = true;
  } else if (IsFinal(event)) {
    End();
  }
}

void AdsPendingShow::OnStatus(AdMediation mediation, AdType type, AdEvent event, std::uint64_t request) {
  Statics& s = statics();
  if (s.current == 0) return;
  if (event == AdEvent::ShowRequest) {
    if (request == s.current) s.requestSeen = true;
    return;
  }
  if (!s.requestSeen) return;
  if (event == AdEvent::Show && !s.unitBound) {
    s.unitBound = true;
    s.unitMediation = mediation;
    s.unitType = type;
    MarkShown();
    return;
  }
  if (event != AdEvent::Close && event != AdEvent::ShowFailed) return;
  // Without a Show on the bus (an adapter that reports none), any full-screen close of an ad that the
  // callback saw on screen is taken as this one's.
  const bool ofTheShowingUnit = s.unitBound ? mediation == s.unitMediation && type == s.unitType : s.shown;
  if (ofTheShowingUnit) End();
}

// The first sign that the ad is on screen starts its close time-out.
void AdsPendingShow::MarkShown() {
  Statics& s = statics();
  if (!s.shown) s.shownAt = Now();
  s.shown = true;
}

void AdsPendingShow::End() {
  Statics& s = statics();
  s.current = 0;
  s.shown = false;
  s.succeeded = false;
  s.requestSeen = false;
  s.unitBound = false;
}
