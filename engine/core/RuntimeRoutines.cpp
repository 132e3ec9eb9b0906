// Runtime: the routine scheduler (coroutines resumed at their wait points) and named invocations.
#include <algorithm>
#include <type_traits>
#include <utility>
#include <variant>

#include "engine/core/Log.hpp"
#include "engine/core/MonoBehaviour.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/RuntimeEntries.hpp"

namespace engine {

namespace {
// Rebuilds the typed handle from the erased one, which is valid only for frames whose promise is
// Routine::promise_type.
Routine::promise_type& PromiseOf(std::coroutine_handle<> h) {
  return Routine::Handle::from_address(h.address()).promise();
}
}  // namespace

namespace detail {
double RoutineGameTime() { return Runtime::Current().time().time; }
double RoutineRealTime() { return Runtime::Current().time().realtimeSinceStartup; }
int RoutineFrame() { return Runtime::Current().time().frameCount; }
}  // namespace detail

// Runs the routine up to its first wait before returning. One that finishes at once stays listed
// as stopped until the next RunRoutines sweep.
Coroutine Runtime::StartRoutine(MonoBehaviour* owner, Routine routine) {
  std::coroutine_handle<> h = routine.Release();
  if (!h) return {};
  auto entry = std::make_unique<RoutineEntry>();
  entry->id = nextRoutineId_++;
  entry->owner = Ref<MonoBehaviour>(owner);
  entry->ownerRaw = owner;
  entry->stack.push_back(h);
  // Refers to the heap entry, so it stays valid if the body starts routines and routines_
  // reallocates.
  RoutineEntry& e = *entry;
  routines_.push_back(std::move(entry));
  AdvanceRoutine(e);
  return Coroutine(e.id);
}

// Resumes the innermost frame until something must wait. With stack [P], P awaiting C gives [P,
// C]; when C finishes it is popped and P resumes within the same call.
void Runtime::AdvanceRoutine(RoutineEntry& entry) {
  entry.running = true;
  while (!entry.stopped && !entry.stack.empty()) {
    std::coroutine_handle<> h = entry.stack.back();
    h.resume();
    // The body may have stopped its own routine; its frames are then left for the sweep in
    // RunRoutines.
    if (entry.stopped) break;
    auto& promise = PromiseOf(h);
    if (h.done()) {
      // An exception in a nested routine ends the whole stack; the parents never see it.
      if (promise.error) {
        try {
          std::rethrow_exception(promise.error);
        } catch (const std::exception& e) {
          Debug::LogException(e);
        } catch (...) {
          Debug::Write(LogType::Exception, "unknown exception in routine");
        }
        entry.stopped = true;
        break;
      }
      h.destroy();
      entry.stack.pop_back();
      continue;  // the parent resumes at once
    }
    if (auto* nested = std::get_if<detail::RoutineWait::Nested>(&promise.wait.kind)) {
      // Takes the child out of the parent's promise, as the stack now destroys it.
      entry.stack.push_back(std::exchange(nested->child, {}));
      continue;  // the nested routine starts at once
    }
    break;
  }
  entry.running = false;
  if (entry.stack.empty()) entry.stopped = true;
}

void Runtime::RunRoutines(RoutinePass pass) {
  const int frame = time_.frameCount;
  // The count is fixed first, so routines started during this walk wait for a later pass.
  for (size_t i = 0, n = routines_.size(); i < n; ++i) {
    RoutineEntry& e = *routines_[i];
    // A stopped entry may have an empty stack, so it must be skipped before stack.back() below.
    if (e.stopped || e.running) continue;
    if (!e.owner) {
      e.stopped = true;
      continue;
    }
    const auto& wait = PromiseOf(e.stack.back()).wait;
    bool ready = false;
    std::visit(
        [&](const auto& w) {
          using W = std::decay_t<decltype(w)>;
          if constexpr (std::is_same_v<W, WaitForFixedUpdate>) {
            ready = pass == RoutinePass::Fixed;
          } else if constexpr (std::is_same_v<W, WaitForEndOfFrame>) {
            // The remaining kinds need a later frame: with wait.frame 10, the first check that can
            // pass is in frame 11, even for a zero-length wait.
            ready = pass == RoutinePass::EndOfFrame;
          } else if (pass != RoutinePass::Update || wait.frame >= frame) {
            ready = false;
          } else if constexpr (std::is_same_v<W, NextFrame>) {
            ready = true;
          } else if constexpr (std::is_same_v<W, detail::RoutineWait::Seconds>) {
            ready = time_.time >= w.until;
          } else if constexpr (std::is_same_v<W, detail::RoutineWait::Realtime>) {
            ready = time_.realtimeSinceStartup >= w.until;
          } else if constexpr (std::is_same_v<W, WaitUntil>) {
            // If the predicate throws, ready stays false and it is asked again next frame.
            Guard([&] { ready = w.predicate(); });
          } else if constexpr (std::is_same_v<W, WaitWhile>) {
            Guard([&] { ready = !w.predicate(); });
          } else if constexpr (std::is_same_v<W, detail::RoutineWait::Started>) {
            ready = !IsRoutineRunning(Coroutine(w.id));
          }
        },
        wait.kind);
    if (ready) AdvanceRoutine(e);
  }
  // Erasing an entry does not destroy its coroutine frames, so they must go first.
  for (auto& r : routines_)
    if (r->stopped && !r->running) r->DestroyFrames();
  std::erase_if(routines_, [](const auto& r) { return r->stopped && !r->running; });
}

// A running frame cannot be destroyed under itself, so it is only flagged. The entry stays listed,
// which keeps a walk in progress valid.
void Runtime::StopRoutine(Coroutine routine) {
  for (auto& r : routines_)
    if (r->id == routine.id()) {
      r->stopped = true;
      if (!r->running) r->DestroyFrames();
    }
}

void Runtime::StopRoutines(const MonoBehaviour* owner) {
  for (auto& r : routines_)
    if (r->ownerRaw == owner && !r->stopped) {
      r->stopped = true;
      if (!r->running) r->DestroyFrames();
    }
}

// Ids already swept or never issued count as not running, which releases a routine waiting on
// them.
bool Runtime::IsRoutineRunning(Coroutine routine) const {
  for (const auto& r : routines_)
    if (r->id == routine.id()) return !r->stopped;
  return false;
}

// ---- invocations ----

void Runtime::AddInvoke(MonoBehaviour* owner, const std::string& name, float delay, float rate,
                        std::function<void()> action) {
  auto e = std::make_unique<InvokeEntry>();
  e->ownerRaw = owner;
  e->owner = Ref<MonoBehaviour>(owner);
  e->name = name;
  e->due = time_.time + std::max(delay, 0.0f);
  e->rate = rate;
  e->action = std::move(action);
  invokes_.push_back(std::move(e));
}

// Each entry fires at most once per call, and entries added by an action wait for the next call.
void Runtime::RunInvokes() {
  for (size_t i = 0, n = invokes_.size(); i < n; ++i) {
    InvokeEntry& e = *invokes_[i];
    if (e.cancelled) continue;
    if (!e.owner) {
      e.cancelled = true;
      continue;
    }
    if (time_.time < e.due) continue;
    // Rescheduling from the due time avoids drift: due 1.0 and rate 0.5, run at 1.02, gives 1.5. A
    // one-shot is cancelled before its action, so IsInvoking no longer counts it there.
    if (e.rate > 0.0f)
      e.due += e.rate;
    else
      e.cancelled = true;
    Guard(e.action);  // entries are held by pointer and erased only after the walk
  }
  std::erase_if(invokes_, [](const auto& e) { return e->cancelled; });
}

// A null name matches all of the owner's invocations. Entries are only flagged, so an action may
// cancel its own.
void Runtime::CancelInvokes(const MonoBehaviour* owner, const std::string* name) {
  for (auto& e : invokes_)
    if (e->ownerRaw == owner && (!name || e->name == *name)) e->cancelled = true;
}

bool Runtime::IsInvoking(const MonoBehaviour* owner, const std::string* name) const {
  for (const auto& e : invokes_)
    if (!e->cancelled && e->ownerRaw == owner && (!name || e->name == *name)) return true;
  return false;
}

}  // namespace engine
