#pragma once
// One pip of an upgrade strip: its check mark shows a level that is reached.
#include "engine/core/MonoBehaviour.hpp"
#include "engine/core/Ref.hpp"

namespace engine {
class GameObject;
}

class UpgradeStep : public engine::MonoBehaviour {
 public:
  engine::Ref<engine::GameObject> checkmark;

  bool isOn() const;
  void set_isOn(bool on);
};
