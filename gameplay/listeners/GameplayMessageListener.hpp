#pragma once
// Turns a gameplay message into designer event slots: every entry whose message equals the one raised
// (case-sensitive) fires, in list order. With `registerAwake` it hears messages for its whole life,
// otherwise only while enabled.
#include <string>
#include <vector>

#include "engine/core/EventSlot.hpp"
#include "engine/core/MonoBehaviour.hpp"

class GameplayMessageListener : public engine::MonoBehaviour {
 public:
  struct Action {
    std::string message;
    engine::EventSlot<> action;
  };
  std::vector<Action> actions;
  bool registerAwake = false;

  void Awake() override;
  void OnDestroy() override;

 private:
  void OnMessage(const std::string& message);
};
