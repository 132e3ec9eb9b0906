#pragma once
// Base of every loadable resource (data assets, templates, sprites, audio clips, materials), so the
// resource registry can hand out a typed handle and answer none for a resource of another kind.
#include "engine/core/Object.hpp"

namespace engine {

class Asset : public Object {
 public:
  ~Asset() override = default;
};

}  // namespace engine
