#pragma once
// What a tween is known by: nothing, a text ("Slowmotion", "TimeScale_Popup"), a number (an instance
// id) or an object's identity. Used both as a tween's id and as the key of kill and complete; an
// object key also matches the tweens whose target is that object. An engine object as id or target
// ties the tween's life to it.
#include <concepts>
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>

#include "engine/core/Object.hpp"

namespace engine {

class TweenId {
 public:
  enum class Kind { None, Text, Number, Pointer };

  TweenId() = default;
  TweenId(const char* text) : kind_(text ? Kind::Text : Kind::None), text_(text ? text : "") {}
  TweenId(std::string text) : kind_(Kind::Text), text_(std::move(text)) {}
  template <std::integral I>
    requires(!std::is_same_v<I, bool> && !std::is_same_v<I, char>)
  TweenId(I number) : kind_(Kind::Number), number_(static_cast<std::int64_t>(number)) {}
  template <class T>
    requires(!std::is_same_v<std::remove_cv_t<T>, char>)
  TweenId(const T* object) {
    if (!object) return;
    kind_ = Kind::Pointer;
    if constexpr (std::is_base_of_v<Object, T>) {
      // Identity of the Object base, so a component keyed as Behaviour or as its own class matches.
      const Object* base = static_cast<const Object*>(object);
      pointer_ = base;
      life_ = base->LifeToken();
      isObject_ = true;
    } else {
      pointer_ = object;
    }
  }

  Kind kind() const { return kind_; }
  bool empty() const { return kind_ == Kind::None; }
  const void* pointer() const { return kind_ == Kind::Pointer ? pointer_ : nullptr; }
  // False once an engine object behind this id has been destroyed.
  bool alive() const { return !isObject_ || !life_.expired(); }

  friend bool operator==(const TweenId& a, const TweenId& b) {
    if (a.kind_ != b.kind_) return false;
    switch (a.kind_) {
      case Kind::None: return true;
      case Kind::Text: return a.text_ == b.text_;
      case Kind::Number: return a.number_ == b.number_;
      case Kind::Pointer: return a.pointer_ == b.pointer_;
    }
    return false;
  }

 private:
  Kind kind_ = Kind::None;
  std::string text_;
  std::int64_t number_ = 0;
  const void* pointer_ = nullptr;
  std::weak_ptr<const void> life_;
  bool isObject_ = false;
};

}  // namespace engine
