#pragma once
// Designer actions on the player car's statistics: each entry runs its float actions with every
// posted value of its id. Registered through the player's slot when first enabled; removed when
// disabled unless `keepAlive`, and always when destroyed.
#include <vector>

#include "engine/core/EventSlot.hpp"
#include "engine/core/MonoBehaviour.hpp"

class PlayerStatisticListener : public engine::MonoBehaviour {
 public:
  struct Listener {
    int id = 0;  // a PlayerStatisticsId
    engine::EventSlot<float> Actions;
    void DoActions(float value) { Actions.Invoke(value); }
  };

  std::vector<Listener> listeners;
  bool keepAlive = false;

  bool isRegister() const { return isRegister_; }

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void RemoveAll();

  bool isRegister_ = false;
};
