/*
 * Keeps a list of live requests per runtime and recomputes the global time scale from the whole
 * list whenever it changes. Take adds an entry and returns a move-only handle that carries just
 * the entry's id. The handle and the closures from Reader and Writer look the entry up by that id
 * on each use, so an id with no entry reads as 1 and writes nothing.
 */
#include "engine/core/TimeScaleOwner.hpp"

#include <algorithm>
#include <atomic>
#include <utility>

#include "engine/core/PerRuntime.hpp"
#include "engine/core/Time.hpp"

namespace engine {

namespace {

struct Request {
  std::uint64_t id;
  std::string holder;
  bool pause;
  float scale;
};

struct Statics {
  std::vector<Request> live;
};

// Never makes the state: a request released while the runtime's services are being destroyed finds
// nothing and does nothing.
Statics* Find() { return PerRuntime<Statics>::FindMade(); }

// Ids are unique in the process, so a request kept past its runtime never matches one of the next.
std::uint64_t NextId() {
  static std::atomic<std::uint64_t> next{1};
  return next.fetch_add(1);
}

float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

// Slows of 0.5 and 0.25 give 0.25; adding a pause gives 0, and releasing it gives 0.25 again. No
// earlier scale is saved or restored, so requests may end in any order.
void Apply(const Statics& s) {
  bool paused = false;
  float scale = 1.0f;
  for (const Request& r : s.live) {
    paused = paused || r.pause;
    if (!r.pause) scale = std::min(scale, r.scale);
  }
  Time::set_timeScale(paused ? 0.0f : scale);
}

// The pointer leads into the vector, so it holds only until an entry is added or removed; use it
// at once and don't keep it.
Request* Live(Statics& s, std::uint64_t id) {
  auto it = std::find_if(s.live.begin(), s.live.end(), [id](const Request& r) { return r.id == id; });
  return it == s.live.end() ? nullptr : &*it;
}

// Id 0 means the handle holds nothing, so the lookup is skipped.
float ScaleOf(std::uint64_t id) {
  Statics* s = id ? Find() : nullptr;
  const Request* r = s ? Live(*s, id) : nullptr;
  return r ? r->scale : 1.0f;
}

void SetScale(std::uint64_t id, float scale) {
  Statics* s = Find();
  Request* r = s ? Live(*s, id) : nullptr;
  if (!r || r->pause) return;
  r->scale = Clamp01(scale);
  Apply(*s);
}

}  // namespace

TimeScaleRequest::TimeScaleRequest(TimeScaleRequest&& other) noexcept : id_(std::exchange(other.id_, 0)) {}

TimeScaleRequest& TimeScaleRequest::operator=(TimeScaleRequest&& other) noexcept {
  if (this != &other) {
    // Lets go of the old request before taking the other's id; otherwise its entry would stay live
    // with no handle left to release it.
    Release();
    id_ = std::exchange(other.id_, 0);
  }
  return *this;
}

TimeScaleRequest::~TimeScaleRequest() { Release(); }

bool TimeScaleRequest::held() const {
  Statics* s = id_ ? Find() : nullptr;
  return s && Live(*s, id_);
}

float TimeScaleRequest::scale() const { return ScaleOf(id_); }

void TimeScaleRequest::Set(float scale) { SetScale(id_, scale); }

void TimeScaleRequest::Release() {
  // Clearing the id first makes a second Release, or the destructor after a Release, stop at the
  // null check.
  const std::uint64_t id = std::exchange(id_, 0);
  Statics* s = id ? Find() : nullptr;
  if (!s) return;
  const auto removed = std::erase_if(s->live, [id](const Request& r) { return r.id == id; });
  if (removed) Apply(*s);
}

std::function<float()> TimeScaleRequest::Reader() const {
  // Captures the id rather than `this`, so the closure still works after the handle is moved or
  // destroyed.
  return [id = id_] { return ScaleOf(id); };
}

std::function<void(float)> TimeScaleRequest::Writer() const {
  return [id = id_](float scale) { SetScale(id, scale); };
}

TimeScaleRequest TimeScaleOwner::Take(std::string holder, bool pause, float scale) {
  const std::uint64_t id = NextId();
  // Get is used here rather than Find because the first request has to make the runtime's state.
  Statics& s = PerRuntime<Statics>::Get();
  s.live.push_back({id, std::move(holder), pause, Clamp01(scale)});
  Apply(s);
  return TimeScaleRequest(id);
}

TimeScaleRequest TimeScaleOwner::Pause(std::string holder) { return Take(std::move(holder), true, 0.0f); }

TimeScaleRequest TimeScaleOwner::Slow(std::string holder, float scale) {
  return Take(std::move(holder), false, scale);
}

std::vector<std::string> TimeScaleOwner::Holders() {
  std::vector<std::string> holders;
  if (const Statics* s = Find())
    for (const Request& r : s->live) holders.push_back(r.holder);
  return holders;
}

}  // namespace engine
