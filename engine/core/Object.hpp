#pragma once
// Base of everything the engine owns and the game can point at: a name, an instance id and a life
// token. Weak handles (`Ref<T>`) watch the token, so a destroyed object reads as none.
#include <cstdint>
#include <memory>
#include <string>

namespace engine {

class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  std::int64_t GetInstanceID() const { return instanceId_; }
  virtual const std::string& name() const { return name_; }
  virtual void set_name(std::string n) { name_ = std::move(n); }

  // Expires when the object is destroyed.
  std::weak_ptr<const void> LifeToken() const { return life_; }
  bool IsAlive() const { return life_ != nullptr; }

 protected:
  // Called by the owner just before the object goes away; every handle reads as none from then on.
  void ExpireHandles() { life_.reset(); }

 private:
  std::string name_;
  std::int64_t instanceId_;
  std::shared_ptr<const void> life_;
};

}  // namespace engine
