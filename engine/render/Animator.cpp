/*
 * Runs a state machine over named states, driven by stored parameters. The setters only record
 * values; Advance acts on them, testing transitions through Holds, spending triggers and moving
 * the state time on, while Play jumps directly. The current state is an index into states_, with
 * -1 for none, and it stays valid because states are only ever appended.
 */
#include "engine/render/Animator.hpp"

#include <algorithm>

#include "engine/core/Log.hpp"
#include "engine/render/RenderWorld.hpp"

namespace engine {

namespace {
const std::string kNoState;

template <class Map>
auto ValueOr(const Map& map, const std::string& key, typename Map::mapped_type fallback) {
  auto it = map.find(key);
  return it == map.end() ? fallback : it->second;
}
}  // namespace

Animator::Animator() { RenderWorld::Get().animators.Add(this); }

int Animator::StringToHash(const std::string& name) {
  std::uint32_t h = 2166136261u;
  // Reading bytes as unsigned char keeps those above 127 from being sign-extended, and the
  // unsigned product wraps modulo 2^32. The result can be negative as an int.
  for (unsigned char c : name) {
    h ^= c;
    h *= 16777619u;
  }
  return static_cast<int>(h);
}

void Animator::AddState(const std::string& name, float lengthSeconds, bool loop) {
  if (FindState(name) >= 0) return;
  // A length of zero or less becomes 1, because the state info divides by it.
  states_.push_back({name, lengthSeconds > 0.0f ? lengthSeconds : 1.0f, loop});
  if (current_ < 0) current_ = 0;
}

void Animator::AddTransition(const std::string& from, const std::string& to, const std::string& parameter,
                             AnimatorConditionMode mode) {
  transitions_.push_back({from, to, parameter, mode});
}

bool Animator::HasState(const std::string& name) const { return FindState(name) >= 0; }

int Animator::FindState(const std::string& name) const {
  for (size_t i = 0; i < states_.size(); ++i)
    if (states_[i].name == name) return static_cast<int>(i);
  return -1;
}

void Animator::Play(const std::string& state, float normalizedTime) {
  const int index = FindState(state);
  if (index < 0) {
    Debug::LogWarning("Animator.Play: state '" + state + "' could not be found on '" + name() + "'");
    return;
  }
  current_ = index;
  stateTime_ = normalizedTime * states_[static_cast<size_t>(index)].length;
}

bool Animator::HasTrigger(const std::string& trigger) const {
  return std::any_of(transitions_.begin(), transitions_.end(), [&](const Transition& t) {
    return t.mode == AnimatorConditionMode::Trigger && t.parameter == trigger;
  });
}

void Animator::SetTrigger(const std::string& trigger) {
  // Logged before the check, so the log also holds names that no transition uses.
  triggerLog_.push_back(trigger);
  if (!HasTrigger(trigger)) {
    Debug::LogWarning("Animator.SetTrigger: parameter '" + trigger + "' does not exist on '" + name() + "'");
    return;
  }
  triggers_[trigger] = true;
}

void Animator::ResetTrigger(const std::string& trigger) { triggers_[trigger] = false; }
bool Animator::IsTriggerSet(const std::string& trigger) const { return ValueOr(triggers_, trigger, false); }
bool Animator::GetBool(const std::string& key) const { return ValueOr(bools_, key, false); }
float Animator::GetFloat(const std::string& key) const { return ValueOr(floats_, key, 0.0f); }
int Animator::GetInteger(const std::string& key) const { return ValueOr(ints_, key, 0); }

const std::string& Animator::currentState() const {
  // The fallback needs static storage because a reference is returned. Do not keep that reference
  // across AddState, which may move the names.
  return current_ < 0 ? kNoState : states_[static_cast<size_t>(current_)].name;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int /*layerIndex*/) const {
  AnimatorStateInfo info;
  if (current_ < 0) return info;
  const State& s = states_[static_cast<size_t>(current_)];
  info.name = s.name;
  info.shortNameHash = StringToHash(s.name);
  info.length = s.length;
  info.loop = s.loop;
  info.normalizedTime = stateTime_ / s.length;
  return info;
}

bool Animator::Holds(const Transition& t) const {
  switch (t.mode) {
    case AnimatorConditionMode::Trigger:
      return IsTriggerSet(t.parameter);
    case AnimatorConditionMode::If:
      return GetBool(t.parameter);
    case AnimatorConditionMode::IfNot:
      return !GetBool(t.parameter);
  }
  return false;
}

void Animator::Advance(float deltaSeconds) {
  if (current_ < 0) return;
  // Any-state transitions are looked at first, then those leaving the current state.
  for (int pass = 0; pass < 2; ++pass)
    for (const Transition& t : transitions_) {
      const bool fromHere = pass == 0 ? t.from.empty() : t.from == currentState();
      if (!fromHere || !Holds(t)) continue;
      const int target = FindState(t.to);
      // An unknown target is skipped before the trigger is cleared, so a later transition can
      // still use it.
      if (target < 0) continue;
      if (t.mode == AnimatorConditionMode::Trigger) triggers_[t.parameter] = false;
      // An any-state transition does not restart the state already playing, though its trigger is
      // spent by now. A transition from a state to itself, found in the second pass, does restart
      // it.
      if (pass == 0 && target == current_) continue;
      current_ = target;
      stateTime_ = 0.0f;
      // The break leaves only the inner loop, so pass is set past its limit to end the outer one.
      pass = 2;
      break;
    }
  // Added after the transition, so a state entered in this call already starts with this frame's
  // time.
  stateTime_ += deltaSeconds * speed;
}

}  // namespace engine
