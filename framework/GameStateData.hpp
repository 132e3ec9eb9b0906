#pragma once
// The optional data object of a game-state transition: any value, held by shared reference, so the
// machine and every subscriber see the same object. Read it back with As<T>(), which gives none for
// no data or for a value of another type (the exact type it was stored with).
//
//   GameStateManager::Complete(GameStateData::Of(result));
//   if (auto* result = data.As<GameplayController::MissionResultData>()) ...
#include <cstddef>
#include <memory>
#include <typeinfo>

class GameStateData {
 public:
  GameStateData() = default;
  GameStateData(std::nullptr_t) {}
  template <class T>
  GameStateData(std::shared_ptr<T> value) : value_(std::move(value)), type_(value_ ? &typeid(T) : nullptr) {}

  template <class T>
  static GameStateData Of(T value) {
    return GameStateData(std::make_shared<T>(std::move(value)));
  }

  template <class T>
  T* As() const {
    return type_ && *type_ == typeid(T) ? static_cast<T*>(value_.get()) : nullptr;
  }
  bool HasValue() const { return value_ != nullptr; }
  explicit operator bool() const { return HasValue(); }
  // The same object, not equal contents.
  friend bool operator==(const GameStateData& a, const GameStateData& b) { return a.value_ == b.value_; }

 private:
  std::shared_ptr<void> value_;
  const std::type_info* type_ = nullptr;
};
