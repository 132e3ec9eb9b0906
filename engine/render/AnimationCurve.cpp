/*
 * Stores keyframes sorted by time and evaluates the curve between them with cubic Hermite
 * blending. Evaluate wraps the time into the range of the keys, finds the pair around it by binary
 * search and hands that pair to Hermite. The search and the insertions rely on the time order, so
 * a change to the keys must keep it.
 */
#include "engine/render/AnimationCurve.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/math/Mathf.hpp"

namespace engine {

namespace {
bool ByTime(const Keyframe& a, const Keyframe& b) { return a.time < b.time; }

// Hermite interpolation between two keys; an infinite tangent on either side holds the first value.
float Hermite(const Keyframe& k0, const Keyframe& k1, float time) {
  const float dt = k1.time - k0.time;
  if (dt <= 0.0f) return k0.value;
  // Tangents are slopes per unit of time, so they are scaled by the key distance to fit t in 0..1.
  // From (0, 0) to (2, 10) with slope 5 both become 10, and halfway the result is 1.25 + 5 - 1.25
  // = 5.
  const float m0 = k0.outTangent * dt;
  const float m1 = k1.inTangent * dt;
  if (std::isinf(m0) || std::isinf(m1)) return k0.value;
  const float t = (time - k0.time) / dt;
  const float t2 = t * t;
  const float t3 = t2 * t;
  const float h00 = 2.0f * t3 - 3.0f * t2 + 1.0f;
  const float h10 = t3 - 2.0f * t2 + t;
  const float h01 = -2.0f * t3 + 3.0f * t2;
  const float h11 = t3 - t2;
  return h00 * k0.value + h10 * m0 + h01 * k1.value + h11 * m1;
}
}  // namespace

AnimationCurve::AnimationCurve(std::initializer_list<Keyframe> keys) : AnimationCurve(std::vector<Keyframe>(keys)) {}

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) { set_keys(std::move(keys)); }

AnimationCurve AnimationCurve::Linear(float timeStart, float valueStart, float timeEnd, float valueEnd) {
  if (timeStart == timeEnd) return AnimationCurve{Keyframe(timeStart, valueStart)};
  const float slope = (valueEnd - valueStart) / (timeEnd - timeStart);
  return AnimationCurve{Keyframe(timeStart, valueStart, 0.0f, slope), Keyframe(timeEnd, valueEnd, slope, 0.0f)};
}

AnimationCurve AnimationCurve::EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd) {
  if (timeStart == timeEnd) return AnimationCurve{Keyframe(timeStart, valueStart)};
  return AnimationCurve{Keyframe(timeStart, valueStart), Keyframe(timeEnd, valueEnd)};
}

AnimationCurve AnimationCurve::Constant(float timeStart, float timeEnd, float value) {
  return AnimationCurve{Keyframe(timeStart, value), Keyframe(timeEnd, value)};
}

void AnimationCurve::set_keys(std::vector<Keyframe> keys) {
  keys_ = std::move(keys);
  // Stable, so keys sharing a time keep the order they were given in.
  std::stable_sort(keys_.begin(), keys_.end(), ByTime);
}

int AnimationCurve::AddKey(float time, float value) {
  Keyframe key(time, value);
  // Smooth tangent: the slope between the neighbours the key lands between; flat at either end.
  auto next = std::lower_bound(keys_.begin(), keys_.end(), key, ByTime);
  // Between keys (0, 0) and (4, 8) a new key gets slope 2, whatever its own value. If its time is
  // already taken, the overload below rejects it.
  if (next != keys_.end() && next != keys_.begin()) {
    const Keyframe& before = *(next - 1);
    const Keyframe& after = *next;
    if (after.time != before.time) key.inTangent = key.outTangent = (after.value - before.value) / (after.time - before.time);
  }
  return AddKey(key);
}

int AnimationCurve::AddKey(Keyframe key) {
  auto at = std::lower_bound(keys_.begin(), keys_.end(), key, ByTime);
  if (at != keys_.end() && at->time == key.time) return -1;
  at = keys_.insert(at, key);
  return static_cast<int>(at - keys_.begin());
}

int AnimationCurve::MoveKey(int index, Keyframe key) {
  // Throws on a bad index before anything changes. The key is a copy, so passing one of the
  // curve's own keys survives the erase. Unlike AddKey, an equal time is accepted and the moved
  // key goes after it.
  RemoveKey(index);
  auto at = std::upper_bound(keys_.begin(), keys_.end(), key, ByTime);
  at = keys_.insert(at, key);
  return static_cast<int>(at - keys_.begin());
}

void AnimationCurve::RemoveKey(int index) {
  if (index < 0 || index >= length()) throw std::out_of_range("AnimationCurve key index out of range");
  keys_.erase(keys_.begin() + index);
}

float AnimationCurve::WrapTime(float time) const {
  const float first = keys_.front().time;
  const float last = keys_.back().time;
  const float span = last - first;
  // Needs at least one key, which Evaluate ensures. A time inside the range takes the clamping
  // branch, which leaves it as it is.
  const WrapMode mode = time < first ? preWrapMode : (time > last ? postWrapMode : WrapMode::ClampForever);
  if (span <= 0.0f) return first;
  switch (mode) {
    case WrapMode::Loop:
      return first + Mathf::Repeat(time - first, span);
    case WrapMode::PingPong:
      return first + Mathf::PingPong(time - first, span);
    default:
      return Mathf::Clamp(time, first, last);
  }
}

float AnimationCurve::Evaluate(float time) const {
  if (keys_.empty()) return 0.0f;
  if (keys_.size() == 1) return keys_.front().value;
  time = WrapTime(time);
  // A finite time past both tests lies strictly inside the range, so the search below returns
  // neither begin nor end and next - 1 is valid.
  if (time <= keys_.front().time) return keys_.front().value;
  if (time >= keys_.back().time) return keys_.back().value;
  auto next = std::upper_bound(keys_.begin(), keys_.end(), Keyframe(time, 0.0f), ByTime);
  return Hermite(*(next - 1), *next, time);
}

}  // namespace engine
