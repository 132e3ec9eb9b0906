#pragma once
// The base of the game's components: a Behaviour that can run routines and named invocations.
#include <functional>
#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/Routine.hpp"

namespace engine {

class MonoBehaviour : public Behaviour {
 public:
  // Runs the routine at once up to its first wait. On an inactive object it logs an error and
  // returns an empty handle.
  Coroutine StartCoroutine(Routine routine);
  void StopCoroutine(Coroutine routine);
  void StopAllCoroutines();

  // Calls `action` after `delaySeconds` of game time; repeating ones then every `rateSeconds`.
  // Cancelled by name or when the component is destroyed.
  void Invoke(const std::string& name, float delaySeconds, std::function<void()> action);
  void InvokeRepeating(const std::string& name, float delaySeconds, float rateSeconds,
                       std::function<void()> action);
  void CancelInvoke();
  void CancelInvoke(const std::string& name);
  bool IsInvoking() const;
  bool IsInvoking(const std::string& name) const;
};

}  // namespace engine
