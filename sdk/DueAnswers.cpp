/*
 * Holds callbacks until their real time has come and runs them from a frame-start system
 * registered for this object's lifetime.
 */
#include "sdk/DueAnswers.hpp"

#include <algorithm>
#include <utility>

#include "engine/core/Runtime.hpp"

namespace sdk {

namespace {
constexpr int kAnswerOrder = -500;  // after the dispatcher's drain

double Now() { return engine::Runtime::Current().time().realtimeSinceStartup; }
}  // namespace

DueAnswers::DueAnswers() {
  systemId_ = engine::Runtime::Current().AddSystem(engine::FramePhase::FrameStart, kAnswerOrder, [this] { AnswerDue(); });
}

DueAnswers::~DueAnswers() { engine::Runtime::Current().RemoveSystem(systemId_); }

void DueAnswers::Schedule(float delaySeconds, std::function<void()> answer) {
  // Taking off a nanosecond keeps rounding from delaying an answer that falls exactly on a frame.
  pending_.push_back({Now() + std::max(0.0f, delaySeconds) - 1e-9, std::move(answer)});
}

void DueAnswers::AnswerDue() {
  if (pending_.empty()) return;
  const double now = Now();
  // Due answers leave pending_ before they run, since an answer may call Schedule and change that
  // vector.
  std::vector<Pending> due;
  std::erase_if(pending_, [&](Pending& p) {
    if (p.due > now) return false;
    due.push_back(std::move(p));
    return true;
  });
  for (Pending& p : due) engine::Runtime::Guard(p.answer);
}

}  // namespace sdk
