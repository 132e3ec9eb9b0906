#include "ads/AdsPendingShow.hpp"

#include <memory>
#include <utility>

#include "ads/AdsManager.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/PerRuntime.hpp"
#include "engine/core/Routine.hpp"
#include "engine/core/Time.hpp"

namespace {

struct Statics {
  std::uint64_t lastRequest = 0;
  std::uint64_t current = 0;  // 0 when nothing is pending
  double startedAt = 0.0;     // real time of the hand-over
  double shownAt = 0.0;       // real time the ad came on screen
  bool shown = false;
  bool requestSeen = false;  // the bus has applied the request's ShowRequest
  bool unitBound = false;    // the unit showing the request is known
  AdMediation unitMediation = AdMediation::NONE;
  AdType unitType = AdType::Inter;
  std::function<void()> answerGivenUp;  // tells the pending request's caller, when still waiting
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

// What one request's caller has heard.
struct Told {
  bool shown = false;
  bool answered = false;
};

// Checks the pending request's time-outs while it lasts; started on the facade, so it ends with it.
engine::Routine Watch(std::uint64_t request) {
  while (AdsPendingShow::Current() == request) {
    co_await engine::WaitForSecondsRealtime{0.5f};
    AdsPendingShow::IsPending();
  }
}

}  // namespace

bool AdsPendingShow::IsPending() {
  const Statics& s = statics();
  if (s.current == 0) return false;
  if (!s.shown && Now() - s.startedAt >= kAnswerTimeOutSeconds) {
    GiveUp("[AdsManager] pending show: no answer from the network --> RELEASED");
  } else if (s.shown && Now() - s.shownAt >= kOnScreenTimeOutSeconds) {
    GiveUp("[AdsManager] pending show: no close from the network --> RELEASED");
  }
  return s.current != 0;
}

std::uint64_t AdsPendingShow::Current() { return statics().current; }

AdResultCallback AdsPendingShow::Begin(AdResultCallback onResult, AdType format) {
  End();
  Statics& s = statics();
  s.current = ++s.lastRequest;
  s.startedAt = Now();
  const std::uint64_t request = s.current;
  auto told = std::make_shared<Told>();
  AdResultCallback forward = [request, told, onResult = std::move(onResult)](AdEvent event, AdType type) {
    OnResult(request, event);
    if (told->answered) {
      engine::Debug::LogWarning("[AdsManager] " + Name(type) + " " + Name(event) + " after the answer --> DROPPED");
      return;
    }
    if (event == AdEvent::Show) {
      if (std::exchange(told->shown, true)) return;
    } else if (event == AdEvent::ShowSuccess || IsFinal(event)) {
      told->answered = true;
    }
    CallResult(onResult, event, type);
  };
  s.answerGivenUp = [forward, told, format] {
    if (told->answered) return;
    if (told->shown) AdsManager::PauseApp(false);
    forward(told->shown ? AdEvent::Close : AdEvent::ShowNotAvailable, format);
  };
  if (AdsManager* facade = AdsManager::instance()) facade->StartCoroutine(Watch(request));
  return forward;
}

void AdsPendingShow::OnResult(std::uint64_t request, AdEvent event) {
  Statics& s = statics();
  if (request != s.current) return;
  if (event == AdEvent::Show || event == AdEvent::ShowSuccess) {
    MarkShown();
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
  s.answerGivenUp = nullptr;
  s.requestSeen = false;
  s.unitBound = false;
}

void AdsPendingShow::GiveUp(const char* why) {
  engine::Debug::LogWarning(why);
  std::function<void()> answer = std::move(statics().answerGivenUp);
  End();
  if (answer) answer();
}
