#pragma once
// A curve of keyframes with tangents, evaluated as the engine does: cubic Hermite between keys,
// a step where a tangent is infinite, and a wrap mode before the first and after the last key.
#include <cstddef>
#include <initializer_list>
#include <vector>

namespace engine {

struct Keyframe {
  float time = 0.0f;
  float value = 0.0f;
  float inTangent = 0.0f;   // slope arriving at the key, value per unit of time
  float outTangent = 0.0f;  // slope leaving the key

  constexpr Keyframe() = default;
  constexpr Keyframe(float t, float v) : time(t), value(v) {}
  constexpr Keyframe(float t, float v, float in, float out) : time(t), value(v), inTangent(in), outTangent(out) {}
};

enum class WrapMode { Once, Loop, PingPong, Default, ClampForever };

class AnimationCurve {
 public:
  AnimationCurve() = default;
  AnimationCurve(std::initializer_list<Keyframe> keys);
  explicit AnimationCurve(std::vector<Keyframe> keys);

  // A straight line, an ease in and out (flat tangents) and a constant between two times.
  static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
  static AnimationCurve EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd);
  static AnimationCurve Constant(float timeStart, float timeEnd, float value);

  // 0 without keys; the key's value with one key.
  float Evaluate(float time) const;

  const std::vector<Keyframe>& keys() const { return keys_; }
  void set_keys(std::vector<Keyframe> keys);
  int length() const { return static_cast<int>(keys_.size()); }
  const Keyframe& operator[](int index) const { return keys_.at(static_cast<std::size_t>(index)); }
  // Adds a key with smooth tangents; returns its index, or -1 when a key already has this time.
  int AddKey(float time, float value);
  int AddKey(Keyframe key);
  // Replaces the key at `index` and keeps the keys sorted; returns the key's new index.
  int MoveKey(int index, Keyframe key);
  void RemoveKey(int index);

  WrapMode preWrapMode = WrapMode::ClampForever;
  WrapMode postWrapMode = WrapMode::ClampForever;

 private:
  float WrapTime(float time) const;

  std::vector<Keyframe> keys_;  // sorted by time
};

}  // namespace engine
