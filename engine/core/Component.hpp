#pragma once
// Components live on a GameObject, which owns them. Behaviour adds the enabled flag and the lifecycle
// callbacks the runtime calls, in this order: Awake (once, when the object is first active in the
// hierarchy), OnEnable, Start (once, before the first Update), FixedUpdate / Update / LateUpdate each
// frame, OnDisable, OnDestroy.
#include <string>
#include <vector>

#include "engine/core/Object.hpp"

namespace engine {

class GameObject;
class Transform;
class Collider;
struct Collision;

class Component : public Object {
 public:
  GameObject* gameObject() const { return gameObject_; }
  Transform* transform() const;
  const std::string& name() const override;
  void set_name(std::string n) override;
  const std::string& tag() const;
  bool CompareTag(const std::string& t) const;

  template <class T>
  T* GetComponent() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent() const;
  template <class T>
  std::vector<T*> GetComponents() const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;

 protected:
  Component() = default;

 private:
  friend class GameObject;
  friend class Runtime;
  GameObject* gameObject_ = nullptr;
  bool awoken_ = false;
  bool destroyed_ = false;
  bool destroyQueued_ = false;  // Destroy was called; it takes effect at the end of the frame
};

class Behaviour : public Component {
 public:
  bool enabled() const { return enabled_; }
  void set_enabled(bool on);
  // Enabled and on an object that is active in the hierarchy.
  bool isActiveAndEnabled() const;

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationFocus(bool /*focused*/) {}
  virtual void OnApplicationQuit() {}
  virtual void OnTriggerEnter(Collider* /*other*/) {}
  virtual void OnTriggerStay(Collider* /*other*/) {}
  virtual void OnTriggerExit(Collider* /*other*/) {}
  virtual void OnCollisionEnter(const Collision& /*collision*/) {}
  virtual void OnCollisionStay(const Collision& /*collision*/) {}
  virtual void OnCollisionExit(const Collision& /*collision*/) {}

 protected:
  // For a behaviour with nothing to do in the frame's updates and broadcasts (a collider), called
  // from its constructor: the runtime leaves it off its per-frame list, so that a city of them
  // costs nothing per frame.
  void SkipFrameCalls() { frameCalls_ = false; }

 private:
  friend class GameObject;
  friend class Runtime;
  bool frameCalls_ = true;
  bool enabled_ = true;
  bool started_ = false;
  bool enabledCalled_ = false;  // OnEnable ran and OnDisable has not yet
  int slot_ = -1;               // index in the runtime's behaviour list
};

}  // namespace engine
