#include "gameplay/level/ChangeLayerContact.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/physics/LayerMask.hpp"

namespace {

// An unknown name keeps the object on the default layer, with a warning for the designer.
int Layer(const std::string& name, const std::string& object) {
  const int layer = engine::LayerMask::NameToLayer(name);
  if (layer >= 0) return layer;
  engine::Debug::LogWarning("ChangeLayerContact " + object + ": no layer \"" + name + "\"; the default layer is used");
  return 0;
}

}  // namespace

void ChangeLayerContact::Start() {
  startLayer = Layer(startLayerName, gameObject()->name());
  changeToLayer = Layer(changeToLayerName, gameObject()->name());
  gameObject()->set_layer(startLayer);
}

void ChangeLayerContact::ChangeLayer() { gameObject()->set_layer(changeToLayer); }
