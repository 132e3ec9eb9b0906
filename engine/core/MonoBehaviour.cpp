/*
 * Checks the arguments of routine and timed-call requests, then forwards them to the running
 * runtime, which files them under this component as owner. No state is kept here, and a forwarded
 * call throws when no runtime is running.
 */
#include "engine/core/MonoBehaviour.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Runtime.hpp"

namespace engine {

Coroutine MonoBehaviour::StartCoroutine(Routine routine) {
  if (!gameObject() || !gameObject()->activeInHierarchy()) {
    Debug::LogError("Coroutine couldn't be started because the game object '" + name() + "' is inactive!");
    return {};
  }
  return Runtime::Current().StartRoutine(this, std::move(routine));
}

// An empty handle, such as a refused StartCoroutine returns, is ignored.
void MonoBehaviour::StopCoroutine(Coroutine routine) {
  if (routine) Runtime::Current().StopRoutine(routine);
}

void MonoBehaviour::StopAllCoroutines() { Runtime::Current().StopRoutines(this); }

void MonoBehaviour::Invoke(const std::string& name, float delaySeconds, std::function<void()> action) {
  // Rate 0 marks a single call, which is why InvokeRepeating refuses rates that small.
  Runtime::Current().AddInvoke(this, name, delaySeconds, 0.0f, std::move(action));
}

void MonoBehaviour::InvokeRepeating(const std::string& name, float delaySeconds, float rateSeconds,
                                    std::function<void()> action) {
  if (rateSeconds <= 0.00001f) {
    Debug::LogError("Invoke repeat rate has to be larger than 0.00001F");
    return;
  }
  Runtime::Current().AddInvoke(this, name, delaySeconds, rateSeconds, std::move(action));
}

// A null name stands for all of this component's invocations; the overloads with a name pass its
// address.
void MonoBehaviour::CancelInvoke() { Runtime::Current().CancelInvokes(this, nullptr); }
void MonoBehaviour::CancelInvoke(const std::string& name) { Runtime::Current().CancelInvokes(this, &name); }
bool MonoBehaviour::IsInvoking() const { return Runtime::Current().IsInvoking(this, nullptr); }
bool MonoBehaviour::IsInvoking(const std::string& name) const { return Runtime::Current().IsInvoking(this, &name); }

}  // namespace engine
