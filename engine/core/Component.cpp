/*
 * Passes a component's questions about name, tag and transform to its object, which must be set by
 * then, and reports changes of the enabled flag to the runtime.
 */
#include "engine/core/Component.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Runtime.hpp"

namespace engine {

Transform* Component::transform() const { return gameObject_->transform(); }
const std::string& Component::name() const { return gameObject_->name(); }
void Component::set_name(std::string n) { gameObject_->set_name(std::move(n)); }
const std::string& Component::tag() const { return gameObject_->tag(); }
bool Component::CompareTag(const std::string& t) const { return gameObject_->CompareTag(t); }

void Behaviour::set_enabled(bool on) {
  if (enabled_ == on) return;
  enabled_ = on;
  Runtime::Current().OnBehaviourEnabledChanged(this);
}

// Also false for a behaviour that is not attached to an object yet.
bool Behaviour::isActiveAndEnabled() const { return enabled_ && gameObject() && gameObject()->activeInHierarchy(); }

}  // namespace engine
