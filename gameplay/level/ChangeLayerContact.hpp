#pragma once
// Moves its object from one physics layer to another on a signal, for gates that let cars through
// once opened. The layer names are resolved at start, when the object takes `startLayerName`.
#include <string>

#include "engine/core/MonoBehaviour.hpp"

class ChangeLayerContact : public engine::MonoBehaviour {
 public:
  std::string startLayerName;
  std::string changeToLayerName;
  int startLayer = 0;
  int changeToLayer = 0;

  void Start() override;
  void ChangeLayer();
};
