#pragma once
// A small state machine driven by parameters, standing in for the animation controller of a model:
// named states (each with a length), transitions from a state (or from any state) to another on a
// trigger or a bool, and the parameter store the game writes. Triggers stay set until a transition
// consumes them or they are reset; transitions are taken when the animator advances (once per
// frame, after Update), so a state read right after SetTrigger is still the old one. A trigger
// name that no transition uses logs a warning and sets nothing. Every SetTrigger call is also kept
// in a log that tests read.
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.hpp"

namespace engine {

struct AnimatorStateInfo {
  std::string name;
  int shortNameHash = 0;
  float normalizedTime = 0.0f;  // time in the state over its length; past 1 for a state held longer
  float length = 1.0f;          // seconds
  bool loop = true;
  bool IsName(const std::string& stateName) const { return name == stateName; }
};

enum class AnimatorConditionMode { Trigger, If, IfNot };

class Animator : public Behaviour {
 public:
  Animator();

  // A stable 32-bit hash of a name (FNV-1a).
  static int StringToHash(const std::string& name);

  // The first state added is the default one.
  void AddState(const std::string& name, float lengthSeconds = 1.0f, bool loop = true);
  // From `from` ("" for any state) to `to` when `parameter` satisfies `mode`.
  void AddTransition(const std::string& from, const std::string& to, const std::string& parameter,
                     AnimatorConditionMode mode = AnimatorConditionMode::Trigger);
  bool HasState(const std::string& name) const;
  // Jumps to a state at once; an unknown name logs a warning and changes nothing.
  void Play(const std::string& state, float normalizedTime = 0.0f);

  void SetTrigger(const std::string& name);
  void ResetTrigger(const std::string& name);
  bool IsTriggerSet(const std::string& name) const;
  void SetBool(const std::string& name, bool value) { bools_[name] = value; }
  bool GetBool(const std::string& name) const;
  void SetFloat(const std::string& name, float value) { floats_[name] = value; }
  float GetFloat(const std::string& name) const;
  void SetInteger(const std::string& name, int value) { ints_[name] = value; }
  int GetInteger(const std::string& name) const;
  const std::vector<std::string>& triggerLog() const { return triggerLog_; }
  void ClearTriggerLog() { triggerLog_.clear(); }

  // The current state; an empty name when the animator has no states.
  AnimatorStateInfo GetCurrentAnimatorStateInfo(int layerIndex = 0) const;
  const std::string& currentState() const;

  // Takes at most one transition whose condition holds, then advances the state time by
  // deltaSeconds x speed. The render world calls this every frame for enabled animators.
  void Advance(float deltaSeconds);

  float speed = 1.0f;

 private:
  struct State {
    std::string name;
    float length;
    bool loop;
  };
  struct Transition {
    std::string from;
    std::string to;
    std::string parameter;
    AnimatorConditionMode mode;
  };

  int FindState(const std::string& name) const;
  bool HasTrigger(const std::string& trigger) const;
  bool Holds(const Transition& t) const;

  std::vector<State> states_;
  std::vector<Transition> transitions_;
  int current_ = -1;
  float stateTime_ = 0.0f;
  std::unordered_map<std::string, bool> triggers_;
  std::unordered_map<std::string, bool> bools_;
  std::unordered_map<std::string, float> floats_;
  std::unordered_map<std::string, int> ints_;
  std::vector<std::string> triggerLog_;
};

}  // namespace engine
